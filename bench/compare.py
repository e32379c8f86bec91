#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Times whole runs of frequenza against the hand-written program (bench/by_hand.cpp) and,
where they were built, the expert's on pdqsort (bench/expert.cpp) and on Highway's vectorised
quicksort (bench/vectorised.cpp), and with --against another build's frequenza (an A/B of two
builds), interleaving them, and prints per workload
the median CPU time of each and the median of the ratios of adjacent runs, which a machine
whose speed drifts over seconds disturbs least. Each round runs each program from a fresh copy
of its file: one and the same program ran 5 to 7% faster or slower from one copy of its file to
another, and kept that offset from round to round.

usage: bench/compare.py [BUILD_DIR] [--rounds N] [--core C] [--against OTHER_BUILD_DIR]
"""
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
from pathlib import Path

from pinned import parse_and_pin

# name: (trials, N, K, Z)
WORKLOADS = {
    "birthday": (2000000, 365, 23, 1),
    "wide": (3000, 100000, 2000, 2),
    "narrow": (200000, 4, 200, 60),
    "huge": (4, 1000000000, 5000000, 2),
}


def children_cpu_seconds() -> float:
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def timed(program: Path, typed: str, args: tuple[str, ...] = ()) -> float:
    """The CPU time, user and system, of one whole run, given `typed` and its arguments."""
    start = children_cpu_seconds()
    done = subprocess.run([str(program), *args], input=typed.encode(), stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL, check=False)
    if done.returncode != 0:
        sys.exit(f"{program} exited with {done.returncode}")
    return children_cpu_seconds() - start


def fresh_copy(program: Path, folder: str, name: str) -> Path:
    """The program copied to a new file of that name in folder, with its permissions."""
    return Path(shutil.copy2(program, Path(folder) / name))


def yardsticks_of(build: Path, against: str | None = None) -> dict[str, Path]:
    """The yardstick programs built beside frequenza, and another build's, by name."""
    programs = {name: build / "bench" / name for name in ("by_hand", "expert", "vectorised")
                if (build / "bench" / name).exists()}
    if against:
        programs["before"] = Path(against) / "frequenza"
    return programs


def measure(build: Path, rounds: int, against: str | None = None) -> dict:
    """Per workload and yardstick: frequenza's and the yardstick's median seconds, and the
    median, least and greatest of the ratios of the rounds."""
    ours = build / "frequenza"
    yardsticks = yardsticks_of(build, against)
    # The programs that ask for a last character before they end.
    closing = {"frequenza", "before"}
    results = {}
    for name, numbers in WORKLOADS.items():
        typed = " ".join(map(str, numbers))
        times = {program: [] for program in ["frequenza", *yardsticks]}
        for _ in range(rounds):
            with tempfile.TemporaryDirectory() as folder:
                times["frequenza"].append(timed(fresh_copy(ours, folder, "frequenza"),
                                                typed + " x\n"))
                for other, path in yardsticks.items():
                    ending = " x\n" if other in closing else "\n"
                    times[other].append(timed(fresh_copy(path, folder, other), typed + ending))
        results[name] = {}
        for other in yardsticks:
            ratios = [a / b for a, b in zip(times["frequenza"], times[other])]
            results[name][other] = (statistics.median(times["frequenza"]),
                                    statistics.median(times[other]), statistics.median(ratios),
                                    min(ratios), max(ratios))
    return results


def main() -> None:
    args = parse_and_pin(__doc__, "rounds", 9, against=True)
    results = measure(Path(args.build_dir), args.rounds, args.against)
    print(f"{'workload':<10} {'against':<10} {'frequenza s':>12} {'other s':>8} {'ratio':>6} "
          f"{'range':>10}")
    for name, others in results.items():
        for other, (a, b, ratio, least, most) in others.items():
            print(f"{name:<10} {other:<10} {a:>12.3f} {b:>8.3f} {ratio:>6.2f} "
                  f"{f'{least:.2f}-{most:.2f}':>10}")


if __name__ == "__main__":
    main()
