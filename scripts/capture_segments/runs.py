"""The segments' runs: each a show capturing its stretch on a virtual screen
of its own, several at once, ended in order by a failure or a signal."""

import concurrent.futures
import os
import signal
import subprocess
import sys
import threading
import time

from capture_segments.common import NAME
from capture_segments.plan import fps_text, moment_arguments, moment_text

# Tries per segment when xvfb-run loses a race for a display number to
# another screen starting at the same moment.
SCREEN_TRIES = 3


class Stopped(Exception):
    """Ctrl-C, SIGTERM or a hang-up: the runs end in order, then the script,
    with the status the show would give."""

    def __init__(self, status):
        super().__init__(status)
        self.status = status


def stop_on_signals():
    def stop(number, _frame):
        raise Stopped(128 + number)
    # The runs are in sessions of their own, out of reach of the terminal's
    # signals: a closed terminal or a dropped ssh session (SIGHUP) must end
    # them through the script as Ctrl-C does.
    for number in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        signal.signal(number, stop)
    # A reader that went away (--plan | head) ends the script quietly.
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)


class Runs:
    """The segments' runs: at most `jobs` at once, each in its own process
    group, so that a failure or Ctrl-C ends the rest in order."""

    def __init__(self):
        self.lock = threading.Lock()
        self.children = set()
        self.stopping = False

    def run(self, argv, cwd, log):
        for attempt in range(SCREEN_TRIES):
            with self.lock:
                if self.stopping:
                    return None
                with open(log, "w") as out:
                    child = subprocess.Popen(argv, cwd=cwd, stdin=subprocess.DEVNULL, stdout=out,
                                             stderr=subprocess.STDOUT, start_new_session=True)
                self.children.add(child)
            status = child.wait()
            with self.lock:
                self.children.discard(child)
                if self.stopping:
                    return None
            if status == 0 or "Xvfb failed to start" not in read_tail(log):
                return status
            time.sleep(1.0 + attempt)
        return status

    def stop(self):
        with self.lock:
            self.stopping = True
            for child in self.children:
                try:
                    os.killpg(child.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass


def read_tail(path, lines=12):
    try:
        with open(path, errors="replace") as f:
            return "".join(f.readlines()[-lines:])
    except OSError:
        return ""


def program_folder(program):
    """Where the show runs: its own folder if its data lies there (a build
    tree, whose build logs the segments then share), else None (an installed
    show finds its data by itself)."""
    folder = os.path.dirname(os.path.abspath(program))
    return folder if os.path.exists(os.path.join(folder, "s_0_0.dat")) else None


def segment_argv(options, stretch, file, screen_number):
    width, height = options.size
    # Room around the window (no window manager places it); xvfb-run -a
    # looks upward from the number for a free display.
    screen = f"-screen 0 {width + 128}x{height + 128}x24"
    return (["xvfb-run", "-a", "-n", str(screen_number), "-s", screen, os.path.abspath(options.program),
             "--mode", options.mode, "--size", f"{width}x{height}", "--fixed-step", fps_text(options.fps)]
            + moment_arguments(*stretch) + ["--capture", os.path.abspath(file)])


def capture(options, stretches, files, work, numbers=None):
    """Runs the segments, `options.jobs` at once; exits on the first failure.
    `numbers`: the segments' places in the plan (default 0, 1, ...)."""
    numbers = numbers or list(range(len(stretches)))
    runs = Runs()
    cwd = program_folder(options.program) or work
    # Screen numbers apart from other captures running at the same time.
    base = 100 + (os.getpid() % 200) * 16
    started = time.monotonic()

    argvs = [segment_argv(options, stretch, file, base + number)
             for stretch, file, number in zip(stretches, files, numbers)]

    def one(index):
        stretch = stretches[index]
        log = os.path.join(work, f"segment-{numbers[index]}.log")
        t0 = time.monotonic()
        status = runs.run(argvs[index], cwd, log)
        if status is None:
            return index, None, log
        span = f"{moment_text(stretch[0])} to {moment_text(stretch[1]) if stretch[1] else 'the end'}"
        print(f"{NAME}: segment {numbers[index]} ({span}): {'done' if status == 0 else 'failed'} "
              f"in {time.monotonic() - t0:.1f} s", flush=True)
        return index, status, log

    pool = concurrent.futures.ThreadPoolExecutor(max_workers=options.jobs)
    futures = [pool.submit(one, i) for i in range(len(stretches))]
    try:
        for future in concurrent.futures.as_completed(futures):
            index, status, log = future.result()
            if status not in (0, None):
                runs.stop()
                print(f"{NAME}: segment {numbers[index]} failed (exit status {status}); its output ends:\n"
                      f"{read_tail(log)}", file=sys.stderr)
                pool.shutdown(wait=True)
                sys.exit(1)
    except Stopped as stop:
        runs.stop()
        pool.shutdown(wait=True)
        sys.exit(stop.status)
    pool.shutdown(wait=True)
    return time.monotonic() - started
