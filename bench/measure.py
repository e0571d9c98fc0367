#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Quibblemoor developers
# SPDX-License-Identifier: MIT
"""Measures the quiz against the floor program, side by side, and prints a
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
import time

PROGRAM = "bench_quibblemoor"
FLOOR = "bench_floor"

# The targets, all here: a ratio to the floor, or a bound in ms.
STARTUP_RATIO = 1.10
MEMORY_RATIO = 1.20
CPU_RATIO = 2.00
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


def startup(binary):
    """Process start to the end of the first paint: the driver prints the
    monotonic time of that moment, taken on the same clock as ours. Also the
    building and showing of the window, and show to first paint."""
    started = time.monotonic_ns()
    child = subprocess.Popen([binary, "startup"], stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, text=True)
    out, err = child.communicate(timeout=60)
    if child.returncode != 0:
        sys.exit(f"{binary} startup failed ({child.returncode}):\n{err}")
    figures, _ = parse(out)
    return ((figures["first_paint_ns"] - started) / 1e6,
            figures["shown_after_created_ns"] / 1e6, figures["painted_after_shown_ns"] / 1e6)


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


def tick_costs(binaries, workdir):
    """Instructions of one tick of each timer, repaint included, counted by
    callgrind offscreen. Both programs at once: the counts do not depend on
    what else the machine does."""
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    env.pop("DISPLAY", None)
    children = {}
    for name, binary in binaries.items():
        out = workdir / f"callgrind.{name}"
        children[name] = subprocess.Popen(
            ["valgrind", "--tool=callgrind", "--collect-atstart=no",
             f"--callgrind-out-file={out}.%p", binary, "ticks"],
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, env=env)
    costs = {}
    for name, child in children.items():
        out, err = child.communicate(timeout=900)
        if child.returncode != 0:
            sys.exit(f"callgrind of {name} failed ({child.returncode}):\n{err[-2000:]}")
        figures, _ = parse(out)
        counts = {}
        for dump in workdir.glob(f"callgrind.{name}.*"):
            trigger, total = None, None
            for line in dump.read_text(errors="replace").splitlines():
                if line.startswith("desc: Trigger: Client Request: "):
                    trigger = line.split(": ")[-1]
                elif line.startswith("totals:"):
                    total = int(line.split()[1])
            if trigger and total is not None:
                counts[trigger] = total
        if set(counts) != {"fast_tick", "slow_tick"}:
            sys.exit(f"callgrind of {name} counted nothing: was the driver built "
                     "with valgrind/callgrind.h?")
        costs[name] = counts, figures
    return costs


def load_average():
    return os.getloadavg()[0]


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
    parser.add_argument("--runs", type=int, default=21, help="start-ups of each program")
    parser.add_argument("--ticks", type=int, default=60, help="Timer2 ticks to time")
    parser.add_argument("--alone-ms", type=int, default=18000, help="time left alone")
    parser.add_argument("--quick", action="store_true",
                        help="3 start-ups, 5 ticks, 3 s alone: checks the bench itself")
    options = parser.parse_args()
    if options.quick:
        options.runs, options.ticks, options.alone_ms = 3, 5, 3000

    bench = pathlib.Path(options.build) / "bench"
    binaries = {"program": str(bench / PROGRAM), "floor": str(bench / FLOOR)}
    load_before = load_average()

    with tempfile.TemporaryDirectory(prefix="quibblemoor-bench-") as scratch:
        print("counting tick costs under callgrind ...", file=sys.stderr)
        costs = tick_costs(binaries, pathlib.Path(scratch))

    print(f"{options.runs} start-ups each, interleaved ...", file=sys.stderr)
    for binary in binaries.values():  # one unmeasured start each: warm caches
        startup(binary)
    starts = {"program": [], "floor": []}
    for _ in range(options.runs):
        for name, binary in binaries.items():
            starts[name].append(startup(binary))

    runs = {}
    for name, binary in binaries.items():
        print(f"{name}: {options.alone_ms / 1000:g} s alone, then {options.ticks} ticks ...",
              file=sys.stderr)
        runs[name] = drive(binary, ["run", str(options.ticks), str(options.alone_ms)],
                           timeout=options.ticks + options.alone_ms / 1000 + 120)
    load_after = load_average()

    def figure(name, key):
        return runs[name][0][key]

    deviations = {name: tick_deviations_ms(runs[name][1]) for name in binaries}
    worst = {name: max(abs(d) for d in deviations[name]) for name in binaries}
    drift = {name: drift_ms(deviations[name]) for name in binaries}
    start = {name: statistics.median(s[0] for s in starts[name]) for name in binaries}
    memory = {name: figure(name, "peak_rss_kib_end") / 1024 for name in binaries}
    memory_alone = {name: figure(name, "peak_rss_kib") / 1024 for name in binaries}
    cpu = {name: figure(name, "cpu_ns") / 1e6 for name in binaries}
    fast = {name: costs[name][0]["fast_tick"] for name in binaries}
    slow = {name: costs[name][0]["slow_tick"] for name in binaries}

    rows = [
        (f"start-up to first paint, median of {options.runs} (ms)", start, "{:.1f}",
         f"≤ {STARTUP_RATIO:.2f} × floor", start["program"] <= STARTUP_RATIO * start["floor"]),
        (f"peak resident memory, first {options.alone_ms / 1000:g} s (MiB)", memory_alone,
         "{:.1f}", f"≤ {MEMORY_RATIO:.2f} × floor",
         memory_alone["program"] <= MEMORY_RATIO * memory_alone["floor"]),
        ("peak resident memory, whole run with the message (MiB)", memory, "{:.1f}",
         f"≤ {MEMORY_RATIO:.2f} × floor", memory["program"] <= MEMORY_RATIO * memory["floor"]),
        (f"CPU time, {options.alone_ms / 1000:g} s left alone (ms)", cpu, "{:.1f}",
         f"≤ {CPU_RATIO:.2f} × floor", cpu["program"] <= CPU_RATIO * cpu["floor"]),
        (f"Timer2 tick, largest deviation over {options.ticks} (ms)", worst, "{:.2f}",
         f"≤ {TICK_DEVIATION_MS:g} ms", worst["program"] <= TICK_DEVIATION_MS),
        (f"Timer2 drift at tick {options.ticks} (ms)", drift, "{:+.2f}",
         f"within ±{DRIFT_MS:g} ms", abs(drift["program"]) <= DRIFT_MS),
        ("Timer1 tick with repaint (instructions)", fast, "{:,}", "reported", True),
        ("Timer2 tick with repaint (instructions)", slow, "{:,}", "reported", True),
    ]

    print("| figure | program | floor | ratio | target | result |")
    print("|---|---:|---:|---:|---|---|")
    for title, values, form, target, met in rows:
        ratio = values["program"] / values["floor"] if values["floor"] else float("inf")
        result = verdict(met) if target != "reported" else "–"
        print(f"| {title} | {form.format(values['program'])} | {form.format(values['floor'])} "
              f"| {ratio:.2f} | {target} | {result} |")

    print()
    print(f"Machine: {machine()}, Xvfb {os.environ.get('DISPLAY', '')}; "
          f"load average {load_before:.2f} before, {load_after:.2f} after.")
    for name in binaries:
        devs = deviations[name]
        totals = [s[0] for s in starts[name]]
        print(f"{name}: start-up {min(totals):.1f}–{max(totals):.1f} ms, of which "
              f"building and showing the window {statistics.median(s[1] for s in starts[name]):.1f}"
              f" ms, show to first paint {statistics.median(s[2] for s in starts[name]):.1f} ms "
              f"(medians); "
              f"ticks {min(devs):+.2f} to {max(devs):+.2f} ms from their marks "
              f"(the worst: tick {max(range(len(devs)), key=lambda k: abs(devs[k])) + 1}), "
              f"last {devs[-1]:+.2f} ms; "
              f"paints in the measured ticks {costs[name][1].get('fast_tick_paints', 0)} "
              f"(Timer1), {costs[name][1].get('slow_tick_paints', 0)} (Timer2).")
    box = runs["program"][0].get("box_open_ns")
    if box is not None:
        print(f"program: the message at 20 stood {box / 1e6:.2f} ms before the driver's answer.")


if __name__ == "__main__":
    main()
