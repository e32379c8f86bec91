#!/usr/bin/env python3
"""Times whole runs of frequenza against the hand-written program (bench/by_hand.cpp),
alternating the two, and prints the median time of each and their ratio per workload.

usage: bench/compare.py [BUILD_DIR] [--rounds N]
"""
import argparse
import statistics
import subprocess
import sys
import time
from pathlib import Path

# name: (trials, N, K, Z)
WORKLOADS = {
    "birthday": (2000000, 365, 23, 1),
    "wide": (3000, 100000, 2000, 2),
    "narrow": (200000, 4, 200, 60),
}


def timed(program: Path, typed: str) -> float:
    start = time.perf_counter()
    done = subprocess.run([str(program)], input=typed.encode(), stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL, check=False)
    elapsed = time.perf_counter() - start
    if done.returncode != 0:
        sys.exit(f"{program} exited with {done.returncode}")
    return elapsed


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build_dir", nargs="?", default="build")
    parser.add_argument("--rounds", type=int, default=5)
    args = parser.parse_args()
    build = Path(args.build_dir)
    ours, by_hand = build / "frequenza", build / "bench" / "by_hand"
    print(f"{'workload':<10} {'frequenza s':>12} {'by hand s':>10} {'ratio':>6}")
    for name, numbers in WORKLOADS.items():
        typed = " ".join(map(str, numbers))
        ours_times, hand_times = [], []
        for _ in range(args.rounds):
            ours_times.append(timed(ours, typed + " x\n"))
            hand_times.append(timed(by_hand, typed + "\n"))
        a, b = statistics.median(ours_times), statistics.median(hand_times)
        print(f"{name:<10} {a:>12.3f} {b:>10.3f} {a / b:>6.2f}")


if __name__ == "__main__":
    main()
