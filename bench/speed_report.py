#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Measures the figures that the README and doc/speed.md quote, on this machine, and writes
them there: whole runs of the four workloads against each yardstick (bench/compare.py), and the
sweep over K and N against the expert (bench/sweep.py), each table headed by the processor it
was measured on, the sweep for each way this processor has; then the sweep's table as doc/sweep.csv and its plot, doc/speed.svg
(bench/plot_sweep.py, python3-matplotlib). Each figure stands between the markers
"<!-- speed_report: NAME -->" and "<!-- speed_report: end -->", which this replaces.

usage: bench/speed_report.py [BUILD_DIR] [--rounds N] [--sweep-rounds N] [--core C]
                             [--sweep-csv FILE]   (a sweep already measured, not run again)
"""
import argparse
import csv
import os
import re
import statistics
import subprocess
import sys
from collections import defaultdict
from pathlib import Path

import compare
import sweep

ROOT = Path(__file__).resolve().parent.parent
SPEED = ROOT / "doc" / "speed.md"
README = ROOT / "README.md"
# The yardsticks' names in the tables.
NAMES = {"by_hand": "÷ by hand", "expert": "÷ pdqsort expert",
         "vectorised": "÷ vectorised quicksort"}
# The bands of K that the README's summary of the sweep speaks of.
BANDS = [(2, 3, "K = 2, 3"), (4, 15, "K = 4 to 15"), (16, 1000, "K = 16 to 1,000"),
         (1001, 30000, "K = 1,001 to 30,000"), (30001, 10**8, "K > 30,000")]


def processor() -> str:
    """This processor's name, its family and model, and the widest vectors it has."""
    info = Path("/proc/cpuinfo").read_text(encoding="utf-8", errors="replace")

    def field(name: str) -> str:
        found = re.search(rf"^{name}\s*:\s*(.*)$", info, re.MULTILINE)
        return found.group(1).strip() if found else "?"

    flags = field("flags").split()
    vectors = ("AVX-512" if "avx512f" in flags else "AVX2, no AVX-512" if "avx2" in flags
               else "no AVX2")
    return (f"{field('model name')} (family {field('cpu family')}, model {field('model')}), "
            f"{vectors}, {os.cpu_count()} cores")


def ways_here(build: Path) -> list[str]:
    """The ways this processor has, oldest first, as whole_run lists them."""
    return subprocess.run([str(build / "bench" / "whole_run"), "--ways"], capture_output=True,
                          text=True, check=True).stdout.split()


def peak_memory(build: Path) -> str:
    """The peak resident memory of a run of one trial of 10,000,000 draws, in the units that the
    system reports it (kB) and in MiB."""
    probe = ("import resource, subprocess, sys; "
             "subprocess.run([sys.argv[1]], input=b'1 365 10000000 2 x\\n', "
             "stdout=subprocess.DEVNULL, check=True); "
             "print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)")
    peaks = [int(subprocess.run(["python3", "-c", probe, str(build / "frequenza")],
                                capture_output=True, text=True, check=True).stdout)
             for _ in range(5)]
    buffer_mib = (10_000_000 + 1) * 4 / 2**20
    return (f"on {processor()}, a run with K = 10,000,000 peaks at "
            f"{statistics.median(peaks) / 1024:.1f} MiB resident ({min(peaks):,} to "
            f"{max(peaks):,} kB over 5 runs), its buffer being {buffer_mib:.1f} MiB.")


def cell(ratio: float, least: float, most: float) -> str:
    return f"{ratio:.2f} ({least:.2f} to {most:.2f})"


def workloads_table(results: dict, heading: str) -> str:
    others = [o for o in NAMES if any(o in r for r in results.values())]
    lines = [heading, "",
             "| question (trials, N, K, Z) | " + " | ".join(NAMES[o] for o in others) + " |",
             "| --- |" + " --- |" * len(others)]
    for name, numbers in compare.WORKLOADS.items():
        row = [cell(*results[name][o][2:]) if o in results[name] else "" for o in others]
        lines.append(f"| {name}: {', '.join(map(str, numbers))} | " + " | ".join(row) + " |")
    return "\n".join(lines)


def read_sweep(path: Path) -> dict:
    """kind of N -> K -> program -> ns per element."""
    table = defaultdict(lambda: defaultdict(dict))
    with open(path, encoding="utf-8") as rows:
        for row in csv.DictReader(rows):
            table[row["bound"]][int(row["K"])][row["program"]] = float(row["ns_per_element"])
    return table


def sweep_ratio(point: dict, way: str) -> float:
    return point[f"frequenza:{way}"] / point["expert"]


def sweep_table(table: dict, ways: list[str], heading: str) -> str:
    """For each kind of N, each way's time ÷ the expert's at each K, and the newest way's
    nanoseconds per draw."""
    lines = [heading]
    for bound, points in table.items():
        lines += ["", f"| {bound}, K | " + " | ".join(f"{way} ÷ expert" for way in ways) +
                  f" | {ways[-1]}, ns per draw |", "| ---: |" + " ---: |" * (len(ways) + 1)]
        for K in sorted(points):
            ratios = [sweep_ratio(points[K], way) for way in ways]
            cells = [f"**{r:.2f}**" if r > 1 else f"{r:.2f}" for r in ratios]
            lines.append(f"| {K:,} | " + " | ".join(cells) +
                         f" | {points[K][f'frequenza:{ways[-1]}']:.1f} |")
    lines += ["", "Bold ratios are above 1, where the expert's program is the faster."]
    return "\n".join(lines)


def bands_summary(table: dict, ways: list[str], where: str) -> str:
    """A table: each way's least and greatest ratio to the expert, and their median, in each band
    of K, over every kind of N."""
    lines = [f"Over the whole sweep of K and N ({where}), each way's time as a fraction of the "
             "pdqsort expert's, least to greatest (median):", "",
             "| way | " + " | ".join(words for _, _, words in BANDS) + " |",
             "| --- |" + " --- |" * len(BANDS)]
    for way in reversed(ways):
        cells = []
        for low, high, _ in BANDS:
            ratios = [sweep_ratio(points[K], way) for points in table.values() for K in points
                      if low <= K <= high]
            cells.append(f"{min(ratios):.2f} to {max(ratios):.2f} "
                         f"({statistics.median(ratios):.2f})" if ratios else "")
        lines.append(f"| {way} | " + " | ".join(cells) + " |")
    return "\n".join(lines)


def replace(path: Path, name: str, text: str) -> None:
    """The text between the markers of `name` in path, replaced."""
    content = path.read_text(encoding="utf-8")
    pattern = re.compile(rf"(<!-- speed_report: {name} -->\n).*?(<!-- speed_report: end -->)",
                         re.DOTALL)
    if not pattern.search(content):
        raise SystemExit(f"{path}: no markers for {name}")
    content = pattern.sub(lambda m: m.group(1) + text + "\n" + m.group(2), content, count=1)
    path.write_text(content, encoding="utf-8")


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build_dir", nargs="?", default="build")
    parser.add_argument("--rounds", type=int, default=9)
    parser.add_argument("--sweep-rounds", type=int, default=3)
    parser.add_argument("--core", type=int, default=0)
    parser.add_argument("--sweep-csv", help="a sweep already measured, from bench/sweep.py --csv")
    args = parser.parse_args()
    os.sched_setaffinity(0, {args.core})
    build = Path(args.build_dir)
    ways = ways_here(build)
    machine = f"{processor()}, the {ways[-1]} way"
    csv_path = ROOT / "doc" / "sweep.csv"
    if args.sweep_csv:
        csv_path.write_text(Path(args.sweep_csv).read_text(encoding="utf-8"), encoding="utf-8")
    else:
        sweep.write_csv(sweep.measure(build, args.sweep_rounds, 1e7, sweep.BOUNDS, ways=ways),
                        str(csv_path))
    table = read_sweep(csv_path)
    results = compare.measure(build, args.rounds)
    where = (f"{processor()}, each way run by bench/whole_run, {args.sweep_rounds} interleaved "
             "rounds, medians")
    workloads = workloads_table(
        results, f"Whole runs on {machine}, as a fraction of the other program's time (medians "
                 f"of {args.rounds} interleaved rounds, with their range):")
    summary = bands_summary(table, ways, where)
    memory = peak_memory(build)
    replace(SPEED, "memory", memory[0].upper() + memory[1:])
    replace(README, "memory", memory)
    replace(SPEED, "workloads", workloads)
    replace(SPEED, "sweep",
            sweep_table(table, ways, f"The sweep on {where}:") + "\n\n" + summary)
    replace(README, "workloads", workloads)
    replace(README, "sweep", summary)
    subprocess.run([sys.executable, str(ROOT / "bench" / "plot_sweep.py"), str(csv_path), "--out",
                    str(ROOT / "doc" / "speed.svg"), "--title",
                    f"Whole runs ÷ the pdqsort expert's, on {processor()}"], check=True)


if __name__ == "__main__":
    main()
