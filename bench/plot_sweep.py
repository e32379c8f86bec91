#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Plots the table that bench/sweep.py --csv wrote: each program's time per run divided by the
pdqsort expert's, against K, on logarithmic axes, with a line at 1, one panel for each kind of
N and one legend for all, and one curve for each way of the program where the sweep ran them
(sweep.py --ways), as an SVG file (by default doc/speed.svg). Needs matplotlib (Debian's
python3-matplotlib).

usage: bench/plot_sweep.py SWEEP_CSV [--out doc/speed.svg] [--title TEXT]
"""
import argparse
import csv
from collections import defaultdict

import matplotlib

matplotlib.use("svg")
import matplotlib.pyplot as plt  # noqa: E402  (after the back end is chosen)

# Each program's name in the legend, in the legend's order; the expert is the unit.
LABELS = {
    "frequenza": "frequenza",
    "vectorised": "vectorised quicksort (Highway)",
    "by_hand": "by hand (std::sort)",
}
# Large enough to read at the README's width, where the figure is shown about 80 pixels an inch.
FONT_SIZE = 12
# The ratios shown, and their marks: where frequenza and the expert differ; a yardstick's curve
# past them leaves the panel.
RATIO_RANGE = (0.25, 4.0)
RATIO_TICKS = (0.25, 0.5, 0.75, 1, 1.5, 2, 4)


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("csv")
    parser.add_argument("--out", default="doc/speed.svg")
    parser.add_argument("--title", default="Whole runs ÷ the pdqsort expert's")
    args = parser.parse_args()
    series = defaultdict(lambda: defaultdict(dict))  # bound -> K -> program -> ns
    with open(args.csv, encoding="utf-8") as table:
        for row in csv.DictReader(table):
            series[row["bound"]][int(row["K"])][row["program"]] = float(row["ns_per_element"])
    # The same drawing from the same table, byte for byte.
    plt.rcParams["svg.hashsalt"] = "frequenza"
    plt.rcParams["font.size"] = FONT_SIZE
    figure, panels = plt.subplots(1, len(series), figsize=(4.0 * len(series), 4.4), sharey=True)
    for panel, (bound, points) in zip(panels, series.items()):
        names = {program for p in points.values() for program in p}
        ways = [n for n in ("frequenza:baseline", "frequenza:avx2", "frequenza:avx512")
                if n in names]
        curves = {way: f"frequenza, the {way[10:]} way" for way in ways} | LABELS
        for program, label in curves.items():
            ours = program.startswith("frequenza")
            ks = sorted(K for K, p in points.items() if program in p and "expert" in p)
            if not ks:
                continue
            panel.plot(ks, [points[K][program] / points[K]["expert"] for K in ks], label=label,
                       linewidth=2.4 if ours else 1.2, marker="o" if ours else None,
                       markersize=3)
        panel.axhline(1, color="black", linewidth=1, linestyle="--",
                      label="pdqsort expert (1)")
        panel.set_xscale("log")
        panel.set_yscale("log")
        panel.set_ylim(*RATIO_RANGE)
        panel.set_yticks(RATIO_TICKS, [f"{t:g}" for t in RATIO_TICKS])
        panel.minorticks_off()
        panel.set_title(bound)
        panel.set_xlabel("K, draws per trial")
        panel.grid(True, which="major", linewidth=0.4, alpha=0.6)
    panels[0].set_ylabel("time ÷ the expert's")
    handles, labels = panels[0].get_legend_handles_labels()
    figure.legend(handles, labels, loc="lower center", ncol=min(len(labels), 4), frameon=False)
    figure.suptitle(args.title)
    figure.tight_layout(rect=(0, 0.04 * ((len(labels) + 3) // 4) + 0.04, 1, 1))
    figure.savefig(args.out, metadata={"Date": None})


if __name__ == "__main__":
    main()
