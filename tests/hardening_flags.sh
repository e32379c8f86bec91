#!/bin/sh
# SPDX-License-Identifier: MIT
# The hardening adds to a packager's flags and overrides none: configured with CXXFLAGS that set
# _FORTIFY_SOURCE to 3, every compile line keeps 3 and no other level; with -U_FORTIFY_SOURCE,
# no compile line defines it; a level 3 in CPPFLAGS reaches every compile line once; a link
# that asks for lazy binding and no RELRO gets neither; and with no build type, the packager's
# optimisation level stands alone. Usage: hardening_flags.sh CMAKE CXX SOURCE_DIR WORK_DIR
set -eu
cmake=$1
compiler=$2
source_dir=$3
work=$4
rm -rf "$work"
mkdir -p "$work"
# Each configuration below says all of its flags: none come from the environment, such as a
# package build's own.
unset CPPFLAGS CXXFLAGS LDFLAGS

# configure CXXFLAGS NAME [BUILD_TYPE]: the configuration, and its compile lines in NAME.commands.
configure() {
  CXXFLAGS="$1" "$cmake" -S "$source_dir" -B "$work/$2" -DCMAKE_BUILD_TYPE="${3-None}" \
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
# A packager's environment as Debian's tools may leave it: CPPFLAGS apart from CXXFLAGS, and no
# build type.
CPPFLAGS=-D_FORTIFY_SOURCE=3 LDFLAGS="-Wl,-z,lazy -Wl,-z,norelro" configure "-O2 -g" packager ""
if grep -v -e '-D_FORTIFY_SOURCE=3 ' "$work/packager.commands" | grep -q .; then
  echo "a compile line lacks the packager's CPPFLAGS"; exit 1
fi
if grep -e '-D_FORTIFY_SOURCE=.*-D_FORTIFY_SOURCE' -e '-O3' -e '-DNDEBUG' \
  "$work/packager.commands" | grep -q .; then
  echo "a compile line defines fortify twice, or overrides the packager's optimisation level"
  exit 1
fi
link_lines=$(find "$work/packager" -name link.txt -exec cat {} +)
[ -n "$link_lines" ] || { echo "no link lines"; exit 1; }
if printf '%s\n' "$link_lines" | grep -q -e '-z,relro' -e '-z,now'; then
  echo "a link line overrides the packager's -z,lazy or -z,norelro"; exit 1
fi
echo "the packager's flags stand: fortify level 3 kept, fortify off kept, protectors as given," \
  "CPPFLAGS passed once, lazy binding and no RELRO kept, -O2 alone"
