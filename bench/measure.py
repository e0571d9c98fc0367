#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Quibblemoor developers
# SPDX-License-Identifier: MIT
"""Measures the quiz against the floor programs, side by side, and prints a
table of figures, ratios and targets in Markdown.

bench/run calls this on a private display of its own; run it by hand as
    build-bench/tests/harness/run_on_display -- python3 bench/measure.py --build build-bench
The drivers print "name value" lines (bench/probe/BenchRun.h).
"""

import argparse
import os
import pathlib
import platform
import statistics
import subprocess
import sys
import tempfile

PROGRAM = "bench_quibblemoor"
FLOOR = "bench_floor"
DRAWING_FLOOR = "bench_drawing_floor"
LAUNCH = "bench_launch"

# The targets, all here: a ratio to a floor, or a bound in ms. Start-up and
# memory are held against the bare floor, CPU against the drawing floor.
MAP_RATIO = 1.10
PAINT_RATIO = 1.15
MEMORY_RATIO = 1.15
MEMORY_BOX_RATIO = 1.20
CPU_RATIO = 1.25
TICK_DEVIATION_MS = 5.0
DRIFT_MS = 1.0


def parse(output):
    """Each "name value" line into a dict; "tick K NS" lines into a list."""
    figures, ticks = {}, []
    for line in output.splitlines():
        words = line.split()
        if len(words) == 3 and words[0] == "tick":
            ticks.append(int(words[2]))
        elif len(words) == 2:
            figures[words[0]] = int(words[1])
    return figures, ticks


def drive(binary, arguments, timeout, env=None):
    done = subprocess.run([binary, *arguments], capture_output=True, text=True,
                          timeout=timeout, env=env)
    if done.returncode != 0:
        sys.exit(f"{binary} {' '.join(arguments)} failed ({done.returncode}):\n{done.stderr}")
    return parse(done.stdout)


def startup(launch, binary):
    """Process start to the window's map, as the X server reports it
    (MapNotify, seen by bench_launch), and to the end of the first paint: the
    driver prints the monotonic time of that moment. Also the building and
    showing of the window, show to first paint, and where the time to the
    first paint went: the process's CPU time and page faults, and the main
    thread's time running, waiting for a CPU, and blocked (the rest); the peak
    resident memory once the start-up is done."""
    child = subprocess.run([launch, binary, "startup"], capture_output=True, text=True,
                           timeout=60)
    if child.returncode != 0:
        sys.exit(f"{binary} startup failed ({child.returncode}):\n{child.stderr}")
    figures, _ = parse(child.stdout)
    started = figures["started_ns"]
    start = {
        "map": (figures["mapped_ns"] - started) / 1e6,
        "paint": (figures["first_paint_ns"] - started) / 1e6,
        "build": figures["shown_after_created_ns"] / 1e6,
        "show": figures["painted_after_shown_ns"] / 1e6,
        "user": figures["user_ns"] / 1e6,
        "system": figures["system_ns"] / 1e6,
        "faults": figures["page_faults"],
        "rss": figures["peak_rss_kib"] / 1024,
    }
    start["cpu"] = start["user"] + start["system"]
    # -1: the kernel keeps no scheduler figures (no /proc/thread-self/schedstat).
    if figures["main_running_ns"] >= 0:
        start["running"] = figures["main_running_ns"] / 1e6
        start["waiting"] = figures["main_waiting_ns"] / 1e6
        start["blocked"] = start["paint"] - start["running"] - start["waiting"]
    return start


def tick_deviations_ms(ticks):
    """Each tick's distance from its mark, k x 1000 ms after load."""
    return [(at - (k + 1) * 1_000_000_000) / 1e6 for k, at in enumerate(ticks)]


def drift_ms(deviations):
    """The trend of the deviations at the last tick, by least squares: how
    far the ticks have wandered, apart from their jitter and any fixed lag."""
    n = len(deviations)
    if n < 2:
        return 0.0
    ks = range(1, n + 1)
    k_mean = sum(ks) / n
    d_mean = sum(deviations) / n
    slope = sum((k - k_mean) * (d - d_mean) for k, d in zip(ks, deviations)) / sum(
        (k - k_mean) ** 2 for k in ks)
    return slope * (n - 1)


def callgrind(binaries, mode, triggers, workdir, env):
    """Instructions counted by callgrind between the driver's dumps, one
    count per trigger, for each binary; all at once, as the counts do not
    depend on what else the machine does."""
    children = {}
    for name, binary in binaries.items():
        out = workdir / f"callgrind.{mode}.{name}"
        children[name] = subprocess.Popen(
            ["valgrind", "--tool=callgrind", *(["--collect-atstart=no"] if mode == "ticks" else []),
             f"--callgrind-out-file={out}.%p", binary, mode],
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, env=env)
    costs = {}
    for name, child in children.items():
        out, err = child.communicate(timeout=900)
        if child.returncode != 0:
            sys.exit(f"callgrind of {name} failed ({child.returncode}):\n{err[-2000:]}")
        figures, _ = parse(out)
        counts = {}
        for dump in workdir.glob(f"callgrind.{mode}.{name}.*"):
            trigger, total = None, None
            for line in dump.read_text(errors="replace").splitlines():
                if line.startswith("desc: Trigger: Client Request: "):
                    trigger = line.split(": ")[-1]
                elif line.startswith("totals:"):
                    total = int(line.split()[1])
            if trigger and total is not None:
                counts[trigger] = total
        if set(counts) != set(triggers):
            sys.exit(f"callgrind of {name} counted nothing: was the driver built "
                     "with valgrind/callgrind.h?")
        costs[name] = counts, figures
    return costs


def tick_costs(binaries, workdir):
    """Instructions of one tick of each timer, repaint included, counted by
    callgrind offscreen."""
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    env.pop("DISPLAY", None)
    return callgrind(binaries, "ticks", {"fast_tick", "slow_tick"}, workdir, env)


def first_paint_costs(binaries, workdir):
    """Instructions from the process start to the end of the first paint, on
    this display: what tests/cost checks on every test run."""
    return callgrind(binaries, "first-paint", {"first_paint"}, workdir, dict(os.environ))


def machine():
    memory_kib = 0
    with open("/proc/meminfo") as info:
        for line in info:
            if line.startswith("MemTotal:"):
                memory_kib = int(line.split()[1])
    system = platform.system()
    try:
        with open("/etc/os-release") as release:
            for line in release:
                if line.startswith("PRETTY_NAME="):
                    system = line.split("=", 1)[1].strip().strip('"')
    except OSError:
        pass
    return f"{os.cpu_count()} cores, {memory_kib / 2**20:.0f} GiB, {system}"


def verdict(met):
    return "met" if met else "**missed**"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build-bench", help="the build directory")
    parser.add_argument("--rounds", type=int, default=25,
                        help="rounds: in each, every program starts, shows a box and is left "
                             "alone once, taking turns")
    parser.add_argument("--ticks", type=int, default=60, help="Timer2 ticks to time")
    parser.add_argument("--cpu-ms", type=int, default=5000,
                        help="time left alone for the CPU time, in each round")
    parser.add_argument("--quick", action="store_true",
                        help="3 rounds, 5 ticks, 1 s alone: checks the bench itself")
    options = parser.parse_args()
    if options.quick:
        options.rounds, options.ticks, options.cpu_ms = 3, 5, 1000

    bench = pathlib.Path(options.build) / "bench"
    launch = str(bench / LAUNCH)
    binaries = {"program": str(bench / PROGRAM), "floor": str(bench / FLOOR)}
    drawing = {"drawing": str(bench / DRAWING_FLOOR)}
    everyone = binaries | drawing

    with tempfile.TemporaryDirectory(prefix="quibblemoor-bench-") as scratch:
        print("counting instructions under callgrind ...", file=sys.stderr)
        costs = tick_costs(everyone, pathlib.Path(scratch))
        paint_costs = first_paint_costs(binaries, pathlib.Path(scratch))

    print(f"{options.rounds} rounds, the programs taking turns ...", file=sys.stderr)
    for binary in binaries.values():  # one unmeasured start each: warm caches
        startup(launch, binary)
    starts = {name: [] for name in binaries}
    boxes = {name: [] for name in binaries}
    cpu_runs = {"program": [], "drawing": []}
    for _ in range(options.rounds):
        for name, binary in binaries.items():
            starts[name].append(startup(launch, binary))
        for name, binary in binaries.items():
            boxes[name].append(drive(binary, ["box"], timeout=60)[0]["peak_rss_kib"])
        for name in cpu_runs:
            alone, _ = drive(everyone[name], ["cpu", str(options.cpu_ms)],
                             timeout=options.cpu_ms / 1000 + 60)
            cpu_runs[name].append(alone["cpu_ns"])
    ticked = {}
    for name, binary in binaries.items():
        print(f"{name}: {options.ticks} ticks ...", file=sys.stderr)
        ticked[name] = drive(binary, ["run", str(options.ticks)], timeout=options.ticks + 120)[1]

    deviations = {name: tick_deviations_ms(ticked[name]) for name in binaries}
    worst = {name: max(abs(d) for d in deviations[name]) for name in binaries}
    drift = {name: drift_ms(deviations[name]) for name in binaries}

    def median_start(key):
        return {name: statistics.median(s[key] for s in starts[name]) for name in binaries}

    mapped = median_start("map")
    painted = median_start("paint")
    start_cpu = median_start("cpu")
    faults = median_start("faults")
    memory = median_start("rss")
    memory_box = {name: statistics.median(values) / 1024 for name, values in boxes.items()}
    cpu = {name: statistics.median(values) / 1e6 for name, values in cpu_runs.items()}
    fast = {name: costs[name][0]["fast_tick"] for name in everyone}
    slow = {name: costs[name][0]["slow_tick"] for name in everyone}
    first = {name: paint_costs[name][0]["first_paint"] for name in binaries}

    def against(floor, values):
        return {"program": values["program"], "floor": values[floor]}

    n = options.rounds
    rows = [
        (f"time to map, median of {n} (ms)", mapped, "{:.1f}",
         f"≤ {MAP_RATIO:.2f} × floor", mapped["program"] <= MAP_RATIO * mapped["floor"]),
        (f"time to first paint, median of {n} (ms)", painted, "{:.1f}",
         f"≤ {PAINT_RATIO:.2f} × floor", painted["program"] <= PAINT_RATIO * painted["floor"]),
        (f"peak resident memory at start, median of {n} (MiB)", memory, "{:.1f}",
         f"≤ {MEMORY_RATIO:.2f} × floor", memory["program"] <= MEMORY_RATIO * memory["floor"]),
        (f"peak resident memory, a box shown and answered, median of {n} (MiB)", memory_box,
         "{:.1f}", f"≤ {MEMORY_BOX_RATIO:.2f} × floor",
         memory_box["program"] <= MEMORY_BOX_RATIO * memory_box["floor"]),
        (f"CPU time, {options.cpu_ms / 1000:g} s left alone, against the drawing floor, "
         f"median of {n} (ms)", against("drawing", cpu), "{:.1f}",
         f"≤ {CPU_RATIO:.2f} × drawing floor", cpu["program"] <= CPU_RATIO * cpu["drawing"]),
        (f"Timer2 tick, largest deviation over {options.ticks} (ms)", worst, "{:.2f}",
         f"≤ {TICK_DEVIATION_MS:g} ms", worst["program"] <= TICK_DEVIATION_MS),
        (f"Timer2 drift at tick {options.ticks} (ms)", drift, "{:+.2f}",
         f"within ±{DRIFT_MS:g} ms", abs(drift["program"]) <= DRIFT_MS),
        ("instructions to first paint, on Xvfb (callgrind)", first, "{:,}", "reported", True),
        (f"CPU time to first paint, all threads, median of {n} (ms)", start_cpu,
         "{:.1f}", "reported", True),
        (f"page faults to first paint, median of {n}", faults, "{:.0f}", "reported", True),
        ("Timer1 tick with repaint, against the drawing floor (instructions)",
         against("drawing", fast), "{:,}", "reported", True),
        ("Timer2 tick with repaint, against the drawing floor (instructions)",
         against("drawing", slow), "{:,}", "reported", True),
    ]

    print("| figure | program | floor | ratio | target | result |")
    print("|---|---:|---:|---:|---|---|")
    for title, values, form, target, met in rows:
        ratio = values["program"] / values["floor"] if values["floor"] else float("inf")
        result = verdict(met) if target != "reported" else "–"
        print(f"| {title} | {form.format(values['program'])} | {form.format(values['floor'])} "
              f"| {ratio:.2f} | {target} | {result} |")

    print()
    print(f"Machine: {machine()}, Xvfb {os.environ.get('DISPLAY', '')}.")
    for name in binaries:
        these = starts[name]
        spent_by_thread = ""
        if all("running" in s for s in these):
            spent_by_thread = (f", its main thread running {median_start('running')[name]:.1f} ms,"
                               f" waiting for a CPU {median_start('waiting')[name]:.1f} ms,"
                               f" blocked {median_start('blocked')[name]:.1f} ms")
        print(f"{name}: map {min(s['map'] for s in these):.1f}–"
              f"{max(s['map'] for s in these):.1f} ms, first paint "
              f"{min(s['paint'] for s in these):.1f}–{max(s['paint'] for s in these):.1f} ms, "
              f"of which building and showing the window {median_start('build')[name]:.1f} ms,"
              f" show to first paint {median_start('show')[name]:.1f} ms; "
              f"to the first paint, its CPU time {median_start('user')[name]:.1f} ms user and "
              f"{median_start('system')[name]:.1f} ms system{spent_by_thread} (medians); "
              f"paints in the measured ticks {costs[name][1].get('fast_tick_paints', 0)} "
              f"(Timer1), {costs[name][1].get('slow_tick_paints', 0)} (Timer2).")
    print(f"drawing floor: paints in the measured ticks "
          f"{costs['drawing'][1].get('fast_tick_paints', 0)} (Timer1), "
          f"{costs['drawing'][1].get('slow_tick_paints', 0)} (Timer2).")


if __name__ == "__main__":
    main()
