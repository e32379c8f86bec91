#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Times each way's sort, the fill and the scan with the draws buffer at every 16-byte offset
in a page (bench/placement.cpp), each placement in a fresh process, over several K, and prints
for each step, way and K the fastest and slowest placement (the median of the rounds at each),
their ratio, and where the slowest lies: the bytes from the buffer's end up to the next page
boundary.

usage: bench/placement.py [BUILD_DIR] [--rounds N] [--core C] [--ks 16,40,...] [--step 16]
                          [--steps sort,fill,scan] [--csv FILE]
"""
import argparse
import os
import statistics
import subprocess
from pathlib import Path

PAGE = 4096
WAYS = ("baseline", "avx2", "avx512")
DEFAULT_KS = "16,24,40,48,64,80,96,128,200,500,1000,2000,5000"


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build_dir", nargs="?", default="build")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--core", type=int, default=0)
    parser.add_argument("--ks", default=DEFAULT_KS)
    parser.add_argument("--step", type=int, default=16, help="bytes between placements")
    parser.add_argument("--steps", default="sort,fill,scan")
    parser.add_argument("--ways", default=",".join(WAYS))
    parser.add_argument("--csv", help="also write every median to this file")
    args = parser.parse_args()
    os.sched_setaffinity(0, {args.core})
    program = Path(args.build_dir) / "bench" / "placement"
    ks = [int(k) for k in args.ks.split(",")]
    offsets = range(0, PAGE, args.step)
    jobs = [(step, way, k) for step in args.steps.split(",") for way in args.ways.split(",")
            for k in ks if not (step == "scan" and way != WAYS[0])]
    print(f"{'step':<5} {'way':<9} {'K':>6} {'fastest ns':>11} {'slowest ns':>11} {'ratio':>6} "
          f"{'slowest: end below page':>24}")
    rows = []
    for step, way, k in jobs:
        times = {offset: [] for offset in offsets}
        for _ in range(args.rounds):
            for offset in offsets:
                done = subprocess.run([str(program), str(k), str(offset), step, way],
                                      capture_output=True, text=True, check=False)
                if done.returncode == 3:
                    break  # the processor lacks this way
                done.check_returncode()
                times[offset].append(float(done.stdout.split()[2]))
        if not times[0]:
            print(f"{step:<5} {way:<9} {k:>6} skipped: this processor lacks the way")
            continue
        medians = {offset: statistics.median(t) for offset, t in times.items()}
        fast = min(medians, key=medians.get)
        slow = max(medians, key=medians.get)
        end_below = (-(slow + 4 * (k + 1))) % PAGE
        print(f"{step:<5} {way:<9} {k:>6} {medians[fast]:>11.1f} {medians[slow]:>11.1f} "
              f"{medians[slow] / medians[fast]:>6.2f} {end_below:>24}", flush=True)
        rows += [(step, way, k, offset, ns) for offset, ns in medians.items()]
    if args.csv:
        with open(args.csv, "w", encoding="utf-8") as out:
            out.write("step,way,K,offset,ns\n")
            out.writelines(f"{s},{w},{k},{o},{ns:.2f}\n" for s, w, k, o, ns in rows)


if __name__ == "__main__":
    main()
