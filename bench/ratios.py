#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs the micro-benchmarks with repetitions in random order and prints, per workload, the
median time of each step and its ratio to the yardstick measured in the same run:
fill_draws against the bare generator loop, sort_draws against std::sort and, where Boost
was found, against pdqsort_branchless, and where Highway was found against its vectorised
quicksort (hwy::Sorter), all on the same draws; and sort_draws on the same few trials over and
over against fresh ones, which shows what mispredicted branches cost it. Then the sorts alone
by the length of the range, in nanoseconds per element, with one level's partition beside them.

usage: bench/ratios.py [BUILD_DIR] [--repetitions N] [--core C]
"""
import json
import subprocess
from pathlib import Path

from pinned import parse_and_pin

PAIRS = [("FillDraws", "GeneratorLoop"), ("SortDraws", "StdSort"), ("SortDraws", "Pdqsort"),
         ("SortDraws", "Vqsort"), ("SortRepeatedDraws", "SortDraws")]


def main() -> None:
    args = parse_and_pin(__doc__, "repetitions", 15)
    output = subprocess.run(
        [str(Path(args.build_dir) / "bench" / "engine_bench"), "--benchmark_format=json",
         "--benchmark_min_time=0.1", f"--benchmark_repetitions={args.repetitions}",
         "--benchmark_enable_random_interleaving=true",
         "--benchmark_report_aggregates_only=true"],
        check=True, capture_output=True, text=True).stdout
    median = {}
    for b in json.loads(output)["benchmarks"]:
        if b.get("aggregate_name") == "median":
            median[b["run_name"].removeprefix("BM_")] = b["real_time"]
    workloads = [w for w in sorted({name.split("/", 1)[1] for name in median}, key=lambda w: -len(w))
                 if f"WholeTrial/{w}" in median]
    print(f"{'step/yardstick':<28} {'N/K':<12} {'ns':>10} {'yardstick ns':>13} {'ratio':>6}")
    for step, yardstick in PAIRS:
        for w in workloads:
            if f"{step}/{w}" not in median or f"{yardstick}/{w}" not in median:
                continue
            ours, base = median[f"{step}/{w}"], median[f"{yardstick}/{w}"]
            print(f"{step + '/' + yardstick:<28} {w:<12} {ours:>10.1f} {base:>13.1f} "
                  f"{ours / base:>6.2f}")
    for w in workloads:
        print(f"{'WholeTrial':<28} {w:<12} {median[f'WholeTrial/{w}']:>10.1f}")
    for w in workloads:
        print(f"{'MaxRunEquals':<28} {w:<12} {median[f'MaxRunEquals/{w}']:>10.1f}")
    print_lengths(median)


def print_lengths(median: dict) -> None:
    """The sorts alone by length, ns per element, and one level's partition of each length."""
    lengths = sorted((int(name.rsplit("/", 1)[1]), name.split("/", 1)[1])
                     for name in median if name.startswith("PartitionDraws/"))
    sorts = [s for s in ("SortDraws", "StdSort", "Pdqsort", "Vqsort")
             if all(f"{s}/{w}" in median for _, w in lengths)]
    print(f"\n{'K':>6} " + " ".join(f"{s + ' ns/K':>15}" for s in sorts) +
          f" {'one level ns':>13}")
    for K, w in lengths:
        print(f"{K:>6} " + " ".join(f"{median[f'{s}/{w}'] / K:>15.2f}" for s in sorts) +
              f" {median[f'PartitionDraws/{w}']:>13.1f}")


if __name__ == "__main__":
    main()
