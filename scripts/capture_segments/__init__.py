"""The parts of scripts/capture-segments."""
