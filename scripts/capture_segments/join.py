"""The segments put end to end as they are, and the soundtrack encoded once
over the whole."""

import os
import subprocess
import sys

from capture_segments.common import NAME, SOUNDTRACK, fail
from capture_segments.plan import first_frame_seconds


def probe(file, entries, stream="v:0", extra=()):
    run = subprocess.run(["ffprobe", "-v", "error", "-select_streams", stream, *extra, "-show_entries", entries,
                          "-of", "default=noprint_wrappers=1", "file:" + file], capture_output=True, text=True)
    if run.returncode != 0:
        fail(f"{file}: ffprobe cannot read it: {run.stderr.strip()}")
    values = {}
    for line in run.stdout.splitlines():
        key, _, value = line.partition("=")
        values[key] = value
    return values


def concat_entry(path):
    """One line of a concat demuxer list: quoted, a quote as '\\''."""
    if "\n" in path or "\r" in path:
        fail(f"{path!r}: a line break in a segment's name cannot go into ffmpeg's list")
    return "file '" + os.path.abspath(path).replace("'", "'\\''") + "'\n"


def find_soundtrack(program, given):
    if given:
        if not os.access(given, os.R_OK):
            fail(f"--soundtrack {given}: cannot read it")
        return given
    folder = os.path.dirname(os.path.abspath(program))
    for candidate in (os.path.join(folder, SOUNDTRACK), os.path.join(folder, "..", "share", "velmorante", SOUNDTRACK)):
        if os.access(candidate, os.R_OK):
            return os.path.normpath(candidate)
    return None


def join(options, timeline, files, output, work):
    """The segments' video end to end, the soundtrack encoded once over it."""
    for file in files:
        if not os.path.isfile(file):
            fail(f"{file}: no such segment")
    # One stream goes on from the next: the same codec, size, pixels and
    # rate. (The encoder's finer settings may differ, a machine of two cores
    # or fewer has its own: the join carries each segment's along.)
    headers = [probe(f, "stream=codec_name,width,height,pix_fmt,r_frame_rate") for f in files]
    for file, header in zip(files[1:], headers[1:]):
        if header != headers[0]:
            differing = sorted(k for k in header if header[k] != headers[0].get(k))
            fail(f"{file} and {files[0]} differ in {', '.join(differing)}: "
                 "capture every segment with the same options")
    rate = headers[0].get("r_frame_rate", "0/1").split("/")
    if abs(int(rate[0]) / int(rate[1]) - options.fps) > 1e-6:
        fail(f"{files[0]} has {headers[0].get('r_frame_rate')} frames a second, not --fixed-step {options.fps:g}")
    frames = [int(probe(f, "stream=nb_read_packets", extra=("-count_packets",)).get("nb_read_packets", "0"))
              for f in files]
    for file, n in zip(files, frames):
        if n == 0:
            fail(f"{file}: a segment without frames")
    # Each segment lasts its frames exactly, so the next one starts on the
    # frame after its last, whatever its soundtrack's length.
    listing = os.path.join(work, "segments.txt")
    with open(listing, "w") as out:
        out.write("ffconcat version 1.0\n")
        for file, n in zip(files, frames):
            out.write(concat_entry(file))
            out.write(f"duration {n / options.fps:.9f}\n")

    # The concat demuxer keeps the first segment's video where it lay
    # against that segment's sound (after the sound encoder's delay, or the
    # video encoder's); the soundtrack starts under that frame.
    video_start = float(probe(files[0], "stream=start_time").get("start_time", "0"))
    file_start = float(probe(files[0], "format=start_time").get("start_time", "0"))
    lead = max(0.0, video_start - file_start)
    total = sum(frames)
    seconds = total / options.fps
    start = first_frame_seconds(timeline, options.first)
    soundtrack = find_soundtrack(options.program, options.soundtrack)
    argv = ["ffmpeg", "-hide_banner", "-loglevel", "error", "-nostdin", "-y",
            "-f", "concat", "-safe", "0", "-i", "file:" + listing]
    if soundtrack:
        # As the capture cuts it (Capture.cpp): decoded from the top, samples
        # counted from the first one decoded.
        argv += ["-i", "file:" + soundtrack, "-map", "0:v:0", "-map", "1:a:0",
                 "-filter:a", f"asetpts=N/SR/TB,atrim=start={start:.9f}:duration={seconds:.9f},"
                              f"asetpts=PTS-STARTPTS+{lead:.6f}/TB"]
        if output.lower().endswith(".webm"):
            argv += ["-c:a", "libopus", "-b:a", "160k"]
        else:
            argv += ["-c:a", "aac", "-b:a", "192k"]
    else:
        print(f"{NAME}: no {SOUNDTRACK} beside the show: the video will have no sound.")
        argv += ["-map", "0:v:0"]
    argv += ["-c:v", "copy"]
    if output.lower().endswith(".mp4"):
        argv += ["-movflags", "+faststart"]
    argv.append("file:" + os.path.abspath(output))
    run = subprocess.run(argv, stderr=subprocess.PIPE, text=True)
    if run.returncode != 0:
        print(f"{NAME}: joining into {output} failed: {run.stderr.strip()}", file=sys.stderr)
        sys.exit(1)
    print(f"{NAME}: {len(files)} segments, {total} frames ({seconds:.2f} s of show) joined into {output}")
