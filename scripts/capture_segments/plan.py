"""The show's timeline, read from the program, and the stretches a capture
is cut into. Nothing here runs anything but the program's --timeline."""

import itertools
import math
import subprocess

from capture_segments.common import fail

# A segment shorter than this many frames is refused as a plan.
MIN_FRAMES = 2


def fps_text(fps):
    """A frame rate as the show reads it back to the same double."""
    text = repr(float(fps))
    return text[:-2] if text.endswith(".0") else text


class Timeline:
    """The scenes' starts and lengths, their first frames at a fixed step,
    and moments (scene, seconds) on them."""

    def __init__(self, scenes, fps, first_frames):
        self.scenes = scenes  # (start in the show, length with the ending)
        self.fps = fps
        self.first_frames = first_frames  # each scene's first frame at fps

    @staticmethod
    def of(program, fps):
        # The frames come from the program: its grid rounds each scene's play
        # and ending apart, which the seconds alone do not tell.
        argv = [program, "--timeline", "--fixed-step", fps_text(fps)]
        try:
            run = subprocess.run(argv, capture_output=True, text=True, timeout=60)
        except OSError as error:
            fail(f"cannot run {program}: {error.strerror}")
        scenes, first_frames = [], []
        for line in run.stdout.splitlines():
            fields = line.split()
            try:
                index, start, length, first = int(fields[0]), float(fields[1]), float(fields[2]), int(fields[3])
            except (IndexError, ValueError):
                continue
            if index != len(scenes):
                fail(f"{program} --timeline: scene {index} out of order")
            scenes.append((start, length))
            first_frames.append(first)
        if run.returncode != 0 or not scenes:
            fail(f"{' '.join(argv)} gave no scenes with their frames (exit status {run.returncode}): "
                 "is the show older than this script?")
        return Timeline(scenes, fps, first_frames)

    def first_frame(self, moment):
        """The frame a run started at `moment` shows first: the scene's first
        frame, or the first one its own time reaches the moment in. A scene's
        time counts from the frame it starts in, its predecessor's last (the
        show's first for scene 0); a thousandth of a frame absorbs rounding."""
        scene, seconds = moment
        first = self.first_frames[scene]
        zero = first - 1 if scene > 0 else first
        return max(first, zero + math.ceil(seconds * self.fps - 1e-3))

    def end(self):
        start, length = self.scenes[-1]
        return start + length

    def moment(self, text, option):
        """SCENE or SCENE@SECONDS as (scene, seconds); fails with one line if bad."""
        scene_text, _, seconds_text = text.partition("@")
        try:
            scene = int(scene_text)
            seconds = float(seconds_text) if seconds_text else 0.0
        except ValueError:
            fail(f"{option} {text}: not SCENE or SCENE@SECONDS")
        if not 0 <= scene < len(self.scenes):
            fail(f"{option} {text}: the scenes are 0 to {len(self.scenes) - 1}")
        if not (math.isfinite(seconds) and 0.0 <= seconds <= self.scenes[scene][1]):
            fail(f"{option} {text}: scene {scene} lasts {self.scenes[scene][1]:g} s")
        return scene, seconds

    def seconds(self, moment):
        """A moment's place in the show."""
        scene, seconds = moment
        return self.scenes[scene][0] + seconds


def moment_text(moment):
    scene, seconds = moment
    return f"{scene}@{seconds:.6f}".rstrip("0").rstrip(".")


def plan(timeline, first, last, count, fps):
    """`count` stretches [from, until) tiling first..last (last None: the end).

    Whole scenes (or the parts of the first and last scene inside the
    stretch) are grouped into `count` runs of neighbours with the longest
    group as short as it can be; with more segments than pieces, the longest
    pieces are cut into equal parts instead.
    """
    begin = timeline.seconds(first)
    end = timeline.seconds(last) if last is not None else timeline.end()
    if end <= begin:
        fail(f"--until {moment_text(last)} does not come after --from {moment_text(first)}")
    pieces = []  # (scene, from, to) in the scene's own seconds
    for scene, (start, length) in enumerate(timeline.scenes):
        a, b = max(begin, start), min(end, start + length)
        if b - a > 1e-9:
            pieces.append((scene, a - start, b - start))
    length = [to - at for _, at, to in pieces]

    if count <= len(pieces):
        # Every way to cut the row of pieces into `count` runs (at most six
        # pieces): the one whose longest run is shortest.
        best = None
        for cuts in itertools.combinations(range(1, len(pieces)), count - 1):
            edges = (0,) + cuts + (len(pieces),)
            longest = max(sum(length[edges[i]:edges[i + 1]]) for i in range(count))
            if best is None or longest < best[0] - 1e-9:
                best = (longest, edges)
        starts = [(pieces[i][0], pieces[i][1]) for i in best[1][:-1]]
    else:
        parts = [1] * len(pieces)
        for _ in range(count - len(pieces)):
            longest = max(range(len(pieces)), key=lambda i: length[i] / parts[i])
            parts[longest] += 1
        starts = []
        for (scene, at, to), n in zip(pieces, parts):
            starts += [(scene, at + (to - at) * j / n) for j in range(n)]

    # The first segment starts where asked, as asked; the others at the
    # plan's moments as their runs read them (moment_text's microseconds),
    # each ending where the next starts.
    starts = [(scene, float(f"{seconds:.6f}")) for scene, seconds in starts]
    moments = [first] + starts[1:] + [last]
    stretches = list(zip(moments[:-1], moments[1:]))
    for at, to in stretches:
        until = timeline.seconds(to) if to is not None else end
        if (until - timeline.seconds(at)) * fps < MIN_FRAMES:
            fail(f"{count} segments are too many for this stretch (one would be under {MIN_FRAMES} frames)")
    return stretches


def first_frame_seconds(timeline, moment):
    """The show time of the first frame a run started at `moment` shows."""
    return timeline.first_frame(moment) / timeline.fps


def moment_arguments(at, to):
    """--from and --until for one stretch (no --until: to the show's end)."""
    arguments = ["--from", moment_text(at)]
    if to is not None:
        arguments += ["--until", moment_text(to)]
    return arguments
