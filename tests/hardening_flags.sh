#!/bin/sh
# SPDX-License-Identifier: MIT
# The hardening adds to a packager's flags and overrides none: configured with CXXFLAGS that set
# _FORTIFY_SOURCE to 3, every compile line keeps 3 and no other level; with -U_FORTIFY_SOURCE,
# no compile line defines it. Usage: hardening_flags.sh CMAKE CXX SOURCE_DIR WORK_DIR
set -eu
cmake=$1
compiler=$2
source_dir=$3
work=$4
rm -rf "$work"
mkdir -p "$work"

configure() {
  CXXFLAGS="$1" "$cmake" -S "$source_dir" -B "$work/$2" -DCMAKE_BUILD_TYPE=None \
    -DCMAKE_CXX_COMPILER="$compiler" \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >"$work/$2.log" 2>&1 || {
    cat "$work/$2.log"
    exit 1
  }
  grep '"command"' "$work/$2/compile_commands.json" >"$work/$2.commands"
  [ -s "$work/$2.commands" ] || { echo "no compile lines in $2"; exit 1; }
}

configure "-O2 -D_FORTIFY_SOURCE=3" level3
if grep -v -e '-D_FORTIFY_SOURCE=3' "$work/level3.commands" | grep -q .; then
  echo "a compile line lost the packager's -D_FORTIFY_SOURCE=3"; exit 1
fi
if grep -q -e '-D_FORTIFY_SOURCE=2' -e '-U_FORTIFY_SOURCE' "$work/level3.commands"; then
  echo "a compile line overrides the packager's _FORTIFY_SOURCE"; exit 1
fi

configure "-O2 -U_FORTIFY_SOURCE" off
if grep -q -e '-D_FORTIFY_SOURCE' "$work/off.commands"; then
  echo "a compile line defines _FORTIFY_SOURCE against the packager's -U_FORTIFY_SOURCE"; exit 1
fi

configure "-O2 -fstack-protector -fcf-protection=none" chosen
if grep -q -e '-fstack-protector-strong' -e '-fcf-protection ' "$work/chosen.commands"; then
  echo "a compile line overrides the packager's stack protector or control-flow protection"
  exit 1
fi
echo "the packager's flags stand: fortify level 3 kept, fortify off kept, protectors as given"
