#!/usr/bin/env python3
"""Cold start of the editor and of the template builder against a bare Qt main window, run by hand.

The three programs run under Xvfb (the xcb platform, the same display for
all) with MV_QUIT_WHEN_IDLE set, which makes each end at the first moment its
event loop is idle once its windows have painted. They start as ./run.sh
starts them: build/bin/mve openShellCall build/bin/Examples/Welcome.mvq, and
build/bin/mvs (a new set). They take turns (after one unmeasured start of
each), and each start's time from launch to that idle moment is printed,
with the median ratios to the bare window at the end.

    cmake --build build -j3 --target mve mvs bare_window
    bench/startup_bench.py [--runs 9] [--display :99] [--build build]

Each start gets fresh settings of its own (a first start's questions
answered beforehand) and a private runtime folder, so that a running editor
or builder of the user's is neither handed the document nor touched.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

# Each program's settings file with its first start's questions answered.
SEED_SETTINGS = {
    "editor": ("HarvelMorvaneEd.ini", "[General]\npreviousLaunches=number:1\nregistryWarningNeeded=number:0\n"),
    "builder": ("HarvelMorvaneTL.ini", "[General]\nfirstLaunch=number:0\nregistryWarningNeeded=number:0\n"),
}


def load():
    return subprocess.run(["uptime"], capture_output=True, text=True).stdout.strip()


def display_answers(display):
    return subprocess.run(["xdpyinfo", "-display", display], capture_output=True).returncode == 0


def start_xvfb(display):
    if display_answers(display):
        return None
    server = subprocess.Popen(["Xvfb", display, "-screen", "0", "1600x1000x24", "-nolisten", "tcp"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(100):
        if display_answers(display):
            return server
        time.sleep(0.05)
    server.kill()
    sys.exit(f"Xvfb did not start on {display}")


def one_start(command, env, settings, seed=None):
    """Milliseconds from launch to the idle moment, and to the program's end."""
    shutil.rmtree(settings, ignore_errors=True)
    os.makedirs(settings)
    if seed:
        name, text = SEED_SETTINGS[seed]
        with open(os.path.join(settings, name), "w") as f:
            f.write(text)
    begin = time.monotonic_ns()
    run = subprocess.run(command, env=env, capture_output=True, text=True, timeout=120)
    end = time.monotonic_ns()
    idle = [line for line in run.stdout.splitlines() if line.startswith("idle ")]
    if run.returncode != 0 or not idle:
        sys.exit(f"{command[0]} ended with {run.returncode} and no idle moment:\n{run.stderr}")
    return (int(idle[0].split()[1]) - begin) / 1e6, (end - begin) / 1e6


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=9)
    parser.add_argument("--display", default=":99")
    parser.add_argument("--build", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "build"))
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    editor = [os.path.join(build, "bin", "mve"), "openShellCall", os.path.join(build, "bin", "Examples", "Welcome.mvq")]
    builder = [os.path.join(build, "bin", "mvs")]
    bare = [os.path.join(build, "bench", "bare_window")]

    server = start_xvfb(args.display)
    scratch = tempfile.mkdtemp(prefix="mv-startup-")
    # The runtime folder is in memory, as the user's own is (/run/user/...):
    # the one-copy lock file written there waits for no disk.
    runtime = tempfile.mkdtemp(prefix="mv-startup-", dir="/dev/shm" if os.path.isdir("/dev/shm") else None)
    settings = os.path.join(scratch, "settings")
    env = dict(os.environ, DISPLAY=args.display, QT_QPA_PLATFORM="xcb", MV_QUIT_WHEN_IDLE="1",
               MV_SETTINGS_DIR=settings, XDG_RUNTIME_DIR=runtime)
    try:
        print("load before:", load())
        one_start(bare, env, settings)
        one_start(editor, env, settings, "editor")
        one_start(builder, env, settings, "builder")
        bares, editors, builders, editor_ratios, builder_ratios = [], [], [], [], []
        print(f"{'run':>3} {'bare ms':>9} {'editor ms':>10} {'ratio':>6} {'builder ms':>11} {'ratio':>6}"
              "   (to the end: bare, editor, builder)")
        for run in range(1, args.runs + 1):
            bare_idle, bare_end = one_start(bare, env, settings)
            editor_idle, editor_end = one_start(editor, env, settings, "editor")
            builder_idle, builder_end = one_start(builder, env, settings, "builder")
            bares.append(bare_idle)
            editors.append(editor_idle)
            builders.append(builder_idle)
            editor_ratios.append(editor_idle / bare_idle)
            builder_ratios.append(builder_idle / bare_idle)
            print(f"{run:>3} {bare_idle:>9.1f} {editor_idle:>10.1f} {editor_ratios[-1]:>6.2f} {builder_idle:>11.1f}"
                  f" {builder_ratios[-1]:>6.2f}   ({bare_end:.1f}, {editor_end:.1f}, {builder_end:.1f})")
        print(f"median: bare {statistics.median(bares):.1f} ms, editor {statistics.median(editors):.1f} ms, "
              f"ratio {statistics.median(editor_ratios):.2f}; builder {statistics.median(builders):.1f} ms, "
              f"ratio {statistics.median(builder_ratios):.2f} (medians of the runs' ratios)")
        print("load after: ", load())
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
        shutil.rmtree(runtime, ignore_errors=True)
        if server:
            server.terminate()
            server.wait()


if __name__ == "__main__":
    main()
