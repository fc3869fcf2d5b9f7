"""What every part of the segmented capture shares: its name in messages,
the soundtrack's file name and the way it fails."""

import sys

NAME = "capture-segments"
SOUNDTRACK = "Velmorante.mp3"


def fail(message):
    print(f"{NAME}: {message}", file=sys.stderr)
    sys.exit(2)
