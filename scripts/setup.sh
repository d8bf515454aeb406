#!/usr/bin/env bash
# Shared set-up of scripts/run and scripts/test: installs the Debian 12 packages that
# are missing (quietly, nothing when all are there) and builds one configuration, all of
# it or only the targets named. Warnings are errors in every configuration.
#   scripts/setup.sh debug|release [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake ninja-build pkg-config clang-format lld
  qt6-base-dev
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
scripts/install-missing "${packages[@]}"

build="build/$config"
case "$config" in
  debug)   opts=(-DCMAKE_BUILD_TYPE=Debug -DVIX_SANITIZE=ON -DVIX_TESTS=ON -DVIX_BENCH=OFF -DVIX_WERROR=ON) ;;
  release) opts=(-DCMAKE_BUILD_TYPE=Release -DVIX_TESTS=OFF -DVIX_BENCH=ON -DVIX_WERROR=ON) ;;
  *) echo "unknown configuration $config" >&2; exit 2 ;;
esac
scripts/configure "$build" "${opts[@]}"
targets=()
for t in "$@"; do targets+=(--target "$t"); done
jobs=$(nproc); ((jobs > 8)) && jobs=8
if ! out=$(cmake --build "$build" -j "$jobs" "${targets[@]}" 2>&1); then
  echo "$out"
  exit 1
fi
grep -E 'warning:' <<<"$out" || true
