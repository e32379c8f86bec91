# SPDX-License-Identifier: MIT
"""The command line shared by the timing scripts: a build folder, a count of repetitions and
the core that every timed program is pinned to (the cores of a virtual machine can differ)."""
import argparse
import os


def parse_and_pin(doc: str, count_name: str, count_default: int,
                  against: bool = False) -> argparse.Namespace:
    parser = argparse.ArgumentParser(description=doc.splitlines()[0])
    parser.add_argument("build_dir", nargs="?", default="build")
    if against:
        parser.add_argument("--against", metavar="OTHER_BUILD_DIR",
                            help="also time that build's frequenza, as one more yardstick")
    parser.add_argument(f"--{count_name}", type=int, default=count_default)
    parser.add_argument("--core", type=int, default=0,
                        help="the core every timed program runs on")
    args = parser.parse_args()
    os.sched_setaffinity(0, {args.core})
    return args
