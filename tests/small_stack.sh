#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs the program given as $1 in a stack of $2 KiB on the typed line $3, with an empty
# environment, whose strings would otherwise take a share of that stack that depends on the
# caller.
printf '%s\n' "$3" | env -i /bin/sh -c 'ulimit -s "$1" && exec "$0"' "$1" "$2"
