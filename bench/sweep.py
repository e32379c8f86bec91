#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Times whole runs of frequenza and of each yardstick program built beside it (bench/by_hand,
bench/expert on pdqsort, bench/vectorised on Highway's vectorised quicksort) over K from 2 to
10,000,000, about four points per factor of ten and the band of K from 40 to 128 closer, for a
small N, for N = 365 and for N = 2^31 - 1. Each point's programs run interleaved, each from a
fresh copy of its file, round after round; the table gives the median nanoseconds per drawn
element of each program and the median of frequenza's ratio to each. --csv writes every median
for bench/plot_sweep.py. --ways runs each named way of the program (bench/whole_run, which
takes the same question on its command line) in place of the program itself.

usage: bench/sweep.py [BUILD_DIR] [--rounds N] [--core C] [--csv FILE] [--elements E]
                      [--bounds 16,365,...] [--ways baseline,avx2,avx512]
"""
import argparse
import os
import statistics
import tempfile
from pathlib import Path

from compare import fresh_copy, timed

# The kinds of N, each a panel of the plot.
BOUNDS = {"N = 16": 16, "N = 365": 365, "N = 2^31 - 1": 2**31 - 1}
# K at about four points per factor of ten, and closer where short and long partitions meet.
KS = sorted({round(10 ** (i / 4)) for i in range(1, 29)} | {24, 40, 48, 64, 72, 80, 88, 96, 128})
YARDSTICKS = ("by_hand", "expert", "vectorised")


def measure(build: Path, rounds: int, elements: float, bounds: dict[str, int],
            report=None, ways: list[str] | None = None) -> list[tuple[str, int, str, float]]:
    """(kind of N, K, program, median ns per drawn element) for every point and program, each
    way named "frequenza:WAY" where `ways` are run; `report(label, K, per_element, ratios)` is
    told of each point as it is measured, the ratios those of the first of ours."""
    ours = [f"frequenza:{way}" for way in ways] if ways else ["frequenza"]
    programs = {name: build / "bench" / "whole_run" if ways else build / "frequenza"
                for name in ours}
    programs |= {name: build / "bench" / name for name in YARDSTICKS
                 if (build / "bench" / name).exists()}
    others = [name for name in programs if name not in ours]
    rows = []
    for label, N in bounds.items():
        for K in KS:
            trials = max(1, round(elements / K))
            typed = f"{trials} {N} {K} 2"
            seconds = {name: [] for name in programs}
            for _ in range(rounds):
                with tempfile.TemporaryDirectory() as folder:
                    for name, path in programs.items():
                        copy = fresh_copy(path, folder, name.replace(":", "-"))
                        if name.startswith("frequenza:"):
                            seconds[name].append(timed(copy, "", (name[10:], *typed.split())))
                        else:
                            ending = " x\n" if name == "frequenza" else "\n"
                            seconds[name].append(timed(copy, typed + ending))
            per_element = {name: statistics.median(s) * 1e9 / (trials * K)
                           for name, s in seconds.items()}
            ratios = {name: statistics.median(a / b for a, b in zip(seconds[ours[0]],
                                                                     seconds[name]))
                      for name in others}
            if report:
                report(label, K, per_element, ratios)
            rows += [(label, K, name, per_element[name]) for name in programs]
    return rows


def write_csv(rows: list[tuple[str, int, str, float]], path: str) -> None:
    with open(path, "w", encoding="utf-8") as out:
        out.write("bound,K,program,ns_per_element\n")
        out.writelines(f"{b},{k},{p},{ns:.4f}\n" for b, k, p, ns in rows)


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build_dir", nargs="?", default="build")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--core", type=int, default=0)
    parser.add_argument("--csv", help="also write every median to this file")
    parser.add_argument("--elements", type=float, default=1e7,
                        help="elements drawn per run, about: trials = elements / K")
    parser.add_argument("--bounds", help="only these N, comma-separated (all kinds by default)")
    parser.add_argument("--ways", help="run these ways of the program, comma-separated")
    args = parser.parse_args()
    os.sched_setaffinity(0, {args.core})
    bounds = BOUNDS
    if args.bounds:
        wanted = {int(n) for n in args.bounds.split(",")}
        bounds = {label: N for label, N in BOUNDS.items() if N in wanted}
    header_done = []

    def report(label, K, per_element, ratios):
        if not header_done:
            print(f"{'N':<13} {'K':>9} " + " ".join(f"{n + ' ns':>14}" for n in per_element) +
                  " " + " ".join(f"{'÷ ' + n:>13}" for n in ratios))
            header_done.append(True)
        print(f"{label:<13} {K:>9} " + " ".join(f"{v:>14.2f}" for v in per_element.values()) +
              " " + " ".join(f"{v:>13.2f}" for v in ratios.values()), flush=True)

    ways = args.ways.split(",") if args.ways else None
    rows = measure(Path(args.build_dir), args.rounds, args.elements, bounds, report, ways)
    if args.csv:
        write_csv(rows, args.csv)


if __name__ == "__main__":
    main()
