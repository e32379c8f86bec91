#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Times each way's sort, the fill and the scan with the draws buffer at every 16-byte offset
in a page (bench/placement.cpp), each placement in a fresh process without address
randomisation, over several K, and prints
for each step, way and K the fastest and slowest placement (the fastest of the rounds at each,
since the rest of the machine only ever adds time),
their ratio, where the slowest lies (the bytes from the buffer's end up to the next page
boundary), and the median placement near the ends of the buffer's pages, where the AVX-512
sort's partitions keep their windows within those pages, against the median elsewhere: the
band's own cost, which the machine's spread between placements would hide.

usage: bench/placement.py [BUILD_DIR] [--rounds N] [--core C] [--ks 16,40,...] [--step 16]
                          [--steps sort,fill,scan] [--csv FILE]
"""
import argparse
import os
import platform
import random
import shutil
import statistics
import subprocess
from pathlib import Path

PAGE = 4096
# A window's reach past the elements it reads, 15 elements: a buffer that starts or ends closer
# than this to its pages' ends has partitions of the near-ends kind.
WINDOW_REACH = 15 * 4
WAYS = ("baseline", "avx2", "avx512")
DEFAULT_KS = "16,40,80,200,1000,5000"


def near_ends(offset: int, k: int) -> bool:
    """True when the buffer of k draws and its sentinel, from offset, lies within a word's
    reach of the start of its first page or of the end of its last."""
    elements_end = offset + 4 * k  # just past the last draw
    return offset % PAGE < WINDOW_REACH or (-elements_end) % PAGE < WINDOW_REACH


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build_dir", nargs="?", default="build")
    parser.add_argument("--rounds", type=int, default=7)
    parser.add_argument("--core", type=int, default=0)
    parser.add_argument("--ks", default=DEFAULT_KS)
    parser.add_argument("--step", type=int, default=16, help="bytes between placements")
    parser.add_argument("--steps", default="sort,fill,scan")
    parser.add_argument("--ways", default=",".join(WAYS))
    parser.add_argument("--csv", help="also write every placement's time to this file")
    args = parser.parse_args()
    os.sched_setaffinity(0, {args.core})
    program = Path(args.build_dir) / "bench" / "placement"
    # Without address randomisation, where setarch can turn it off: the stack and the code then
    # lie where they lay for every other placement, and only the buffer moves.
    fixed = ["setarch", platform.machine(), "-R"] if shutil.which("setarch") else []
    ks = [int(k) for k in args.ks.split(",")]
    offsets = range(0, PAGE, args.step)
    jobs = [(step, way, k) for step in args.steps.split(",") for way in args.ways.split(",")
            for k in ks if not (step == "scan" and way != WAYS[0])]
    print(f"{'step':<5} {'way':<9} {'K':>6} {'fastest ns':>11} {'slowest ns':>11} {'ratio':>6} "
          f"{'slowest: end below page':>24} {'median near ends':>17} {'elsewhere':>10} "
          f"{'ratio':>6}")
    rows = []
    for step, way, k in jobs:
        times = {offset: [] for offset in offsets}
        for round_number in range(args.rounds):
            # In a new order each round, so that a disturbance lasting a while touches different
            # placements in each.
            for offset in random.Random(round_number).sample(list(offsets), len(offsets)):
                done = subprocess.run([*fixed, str(program), str(k), str(offset), step, way],
                                      capture_output=True, text=True, check=False)
                if done.returncode == 3:
                    break  # the processor lacks this way
                done.check_returncode()
                times[offset].append(float(done.stdout.split()[2]))
        if not times[0]:
            print(f"{step:<5} {way:<9} {k:>6} skipped: this processor lacks the way")
            continue
        fastest = {offset: min(t) for offset, t in times.items()}
        fast = min(fastest, key=fastest.get)
        slow = max(fastest, key=fastest.get)
        end_below = (-(slow + 4 * (k + 1))) % PAGE
        near = [ns for offset, ns in fastest.items() if near_ends(offset, k)]
        away = [ns for offset, ns in fastest.items() if not near_ends(offset, k)]
        band = (f"{statistics.median(near):>17.1f} {statistics.median(away):>10.1f} "
                f"{statistics.median(near) / statistics.median(away):>6.2f}"
                if near and away else "")
        print(f"{step:<5} {way:<9} {k:>6} {fastest[fast]:>11.1f} {fastest[slow]:>11.1f} "
              f"{fastest[slow] / fastest[fast]:>6.2f} {end_below:>24} {band}", flush=True)
        rows += [(step, way, k, offset, ns) for offset, ns in fastest.items()]
    if args.csv:
        with open(args.csv, "w", encoding="utf-8") as out:
            out.write("step,way,K,offset,ns\n")
            out.writelines(f"{s},{w},{k},{o},{ns:.2f}\n" for s, w, k, o, ns in rows)


if __name__ == "__main__":
    main()
