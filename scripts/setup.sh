#!/usr/bin/env bash
# Shared set-up of scripts/run and scripts/test: installs the Debian 12 packages that
# are missing (quietly, nothing when all are there) and builds one configuration, all of
# it or only the targets named, its progress on one line when the output is a terminal
# (scripts/build-progress). A compiler warning fails it. --packages only installs,
# --build only builds (scripts/test times the two apart).
#   scripts/setup.sh [--packages|--build] debug|release [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
steps=both
case "${1:-}" in
  --packages) steps=packages; shift ;;
  --build) steps=build; shift ;;
esac

packages=(
  build-essential cmake ninja-build pkg-config clang-format lld
  qt6-base-dev
  # Qt's private Gui headers: the key hand-off (src/app/shell/kit/keyhandoff.cpp) takes the
  # window system's keys where they enter Qt.
  qt6-base-private-dev
  firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-server firebird3.0-utils
  zlib1g-dev libarchive-dev libfreetype-dev libfontconfig-dev fonts-liberation2
  libgtest-dev libgmock-dev libbenchmark-dev
  # The PDF writer: qpdf and pdftotext check its files in the tests; libharu and cairo are
  # the comparisons of its benchmark.
  qpdf poppler-utils libhpdf-dev libcairo2-dev
)
config="${1:-debug}"
(($#)) && shift
# The benchmarks' comparisons: Lua 5.4 for the script interpreter.
[ "$config" = release ] && packages+=(liblua5.4-dev)
[ "$steps" = build ] || scripts/install-missing "${packages[@]}"
[ "$steps" = packages ] && exit 0

build="build/$config"
case "$config" in
  debug)   opts=(-DCMAKE_BUILD_TYPE=Debug -DVIX_SANITIZE=ON -DVIX_TESTS=ON -DVIX_BENCH=OFF -DVIX_SHARED_LIBS=ON) ;;
  release) opts=(-DCMAKE_BUILD_TYPE=Release -DVIX_TESTS=OFF -DVIX_BENCH=ON) ;;
  *) echo "unknown configuration $config" >&2; exit 2 ;;
esac
scripts/configure "$build" "${opts[@]}"
targets=()
for t in "$@"; do targets+=(--target "$t"); done
jobs=$(nproc); ((jobs > 8)) && jobs=8
# On a terminal the build's progress shows on one updating line; its output is kept for
# the checks below.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
rc=0
scripts/build-progress "$log" cmake --build "$build" -j "$jobs" "${targets[@]}" || rc=$?
out=$(<"$log")
if ((rc)); then
  echo "$out"
  exit 1
fi
# A warning fails the set-up (and so scripts/test and CI): the compiler cache replays the
# warnings of the objects it hands out, so a fresh build folder shows every one of them.
# No -Werror here, which would make the objects' compile commands differ from the shared
# cache's.
if grep -E 'warning:' <<<"$out"; then
  echo "The build printed warnings (above): mend them." >&2
  exit 1
fi
