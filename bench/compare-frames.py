#!/usr/bin/env python3
"""Runs two builds of bench_game_frame side by side and prints, per screen, the median drawn frame of
each against the frame budget, with the logic frame and the drawn figures beside it.

    bench/compare-frames.py BEFORE_BINARY AFTER_BINARY [--rounds 2] [--filter REGEX] [--screen WxH]
                            [--repetitions 5] [--min-time 1]

The machine is shared and its load moves: the two binaries run in turns (before, after, before,
after...), and the median of every repetition of every round is taken, so that both see the same
spread of load. The budget is 16.7 ms (60 frames a second) for screens that draw the 3D scene and
8.3 ms (120) for the 2D-only ones. LP_NUM_THREADS is 2 unless it is set.
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile

BUDGET_3D, BUDGET_2D = 16.7, 8.3
TWO_D = {"title", "jobList", "partsShop", "toolsShop", "watchAds"}


def run(binary, args, out):
    command = [binary, f"--benchmark_filter={args.filter}", f"--benchmark_repetitions={args.repetitions}",
               f"--benchmark_min_time={args.min_time}", "--benchmark_report_aggregates_only=false",
               "--benchmark_format=json", f"--benchmark_out={out}", "--benchmark_out_format=json"]
    if args.screen:
        command.append(f"--screen={args.screen}")
    done = subprocess.run(command, stdout=subprocess.DEVNULL)
    if done.returncode != 0:
        # The library can stop a run in its statistics (repetitions of unequal iteration counts); what
        # was measured until then is still in its output, and the other rounds go on.
        print(f"{binary} stopped with {done.returncode}; keeping what it wrote", file=sys.stderr)
    try:
        with open(out) as f:
            return json.load(f)
    except (OSError, ValueError):
        return {"benchmarks": [], "context": {}}


def collect(report, into):
    for b in report["benchmarks"]:
        if b.get("run_type") != "iteration" or b.get("error_occurred"):
            continue
        name = b["run_name"].split("/real_time")[0]
        entry = into.setdefault(name, {"times": [], "counters": {}})
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0}[b["time_unit"]]
        entry["times"].append(b["real_time"] * scale)
        for key in ("drawCalls3D", "drawCallsUI", "stateChanges", "triangles", "overdraw", "cameras"):
            if key in b:
                entry["counters"][key] = b[key]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("before")
    parser.add_argument("after")
    parser.add_argument("--rounds", type=int, default=2)
    parser.add_argument("--filter", default=".")
    parser.add_argument("--screen", default="")
    parser.add_argument("--repetitions", type=int, default=5)
    parser.add_argument("--min-time", default="1")
    args = parser.parse_args()
    os.environ.setdefault("LP_NUM_THREADS", "2")
    results = {"before": {}, "after": {}}
    loads = []
    with tempfile.TemporaryDirectory() as folder:
        for r in range(args.rounds):
            for side, binary in (("before", args.before), ("after", args.after)):
                print(f"round {r + 1}: {side}", file=sys.stderr, flush=True)
                report = run(binary, args, os.path.join(folder, f"{side}-{r}.json"))
                loads.extend(report["context"].get("load_avg", [])[:1])
                collect(report, results[side])

    def median(side, name):
        e = results[side].get(name)
        return statistics.median(e["times"]) if e and e["times"] else None

    screens = []
    for name in list(results["after"]) + list(results["before"]):
        screen = name.split("/")[1]
        if screen not in screens:
            screens.append(screen)
    print(f"screen {args.screen or '1280x720'}, LP_NUM_THREADS={os.environ['LP_NUM_THREADS']}, "
          f"load {min(loads):.0f}-{max(loads):.0f}" if loads else "")
    print("| screen | logic before → after | drawn before → after | budget | ratio before → after "
          "| draw calls 3D + UI | state changes | triangles | overdraw |")
    print("|---|---|---|---|---|---|---|---|---|")
    for screen in screens:
        logic = [median(s, f"GameFrame/{screen}/logic") for s in ("before", "after")]
        drawn = [median(s, f"GameFrame/{screen}/render") for s in ("before", "after")]
        budget = BUDGET_2D if screen in TWO_D else BUDGET_3D
        c = results["after"].get(f"GameFrame/{screen}/render", {}).get("counters", {})
        cb = results["before"].get(f"GameFrame/{screen}/render", {}).get("counters", {})

        def fmt(v, unit, digits=1):
            return "–" if v is None else f"{v:.{digits}f} {unit}"

        def ratio(v):
            return "–" if v is None else f"{v / budget:.2f}"

        calls = (f"{cb.get('drawCalls3D', 0):.0f} + {cb.get('drawCallsUI', 0):.0f} → "
                 f"{c.get('drawCalls3D', 0):.0f} + {c.get('drawCallsUI', 0):.0f}")
        print(f"| {screen} | {fmt(logic[0] and logic[0] * 1000, 'µs', 0)} → {fmt(logic[1] and logic[1] * 1000, 'µs', 0)} "
              f"| {fmt(drawn[0], 'ms')} → {fmt(drawn[1], 'ms')} | {budget} ms | {ratio(drawn[0])} → {ratio(drawn[1])} "
              f"| {calls} | {cb.get('stateChanges', 0):.0f} → {c.get('stateChanges', 0):.0f} "
              f"| {c.get('triangles', 0):.0f} | {c.get('overdraw', 0):.2f} |")
    return 0


if __name__ == "__main__":
    sys.exit(main())
