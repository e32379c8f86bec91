#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Plots the table that bench/sweep.py --csv wrote: nanoseconds per drawn element against K,
on a logarithmic axis, for frequenza and each yardstick, one panel for each kind of N, as an
SVG file (by default doc/speed.svg). Needs matplotlib (Debian's python3-matplotlib).

usage: bench/plot_sweep.py SWEEP_CSV [--out doc/speed.svg] [--title TEXT]
"""
import argparse
import csv
from collections import defaultdict

import matplotlib

matplotlib.use("svg")
import matplotlib.pyplot as plt  # noqa: E402  (after the back end is chosen)

# Each program's name in the legend, in the legend's order.
LABELS = {
    "frequenza": "frequenza",
    "expert": "pdqsort expert",
    "vectorised": "vectorised quicksort (Highway)",
    "by_hand": "by hand (std::sort)",
}


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("csv")
    parser.add_argument("--out", default="doc/speed.svg")
    parser.add_argument("--title", default="Whole runs: time per drawn element")
    args = parser.parse_args()
    series = defaultdict(lambda: defaultdict(list))  # bound -> program -> [(K, ns)]
    with open(args.csv, encoding="utf-8") as table:
        for row in csv.DictReader(table):
            series[row["bound"]][row["program"]].append(
                (int(row["K"]), float(row["ns_per_element"])))
    # The same drawing from the same table, byte for byte.
    plt.rcParams["svg.hashsalt"] = "frequenza"
    figure, panels = plt.subplots(1, len(series), figsize=(4.2 * len(series), 3.8), sharey=True)
    for panel, (bound, programs) in zip(panels, series.items()):
        for program, label in LABELS.items():
            if program not in programs:
                continue
            points = sorted(programs[program])
            panel.plot([k for k, _ in points], [ns for _, ns in points], label=label,
                       linewidth=2.2 if program == "frequenza" else 1.2,
                       marker="o" if program == "frequenza" else None, markersize=2.5)
        panel.set_xscale("log")
        panel.set_yscale("log")
        panel.set_title(bound)
        panel.set_xlabel("K, draws per trial")
        panel.grid(True, which="major", linewidth=0.4, alpha=0.6)
    panels[0].set_ylabel("ns per drawn element")
    panels[0].legend(fontsize="small")
    figure.suptitle(args.title)
    figure.tight_layout()
    figure.savefig(args.out, metadata={"Date": None})


if __name__ == "__main__":
    main()
