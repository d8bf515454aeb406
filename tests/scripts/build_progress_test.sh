#!/usr/bin/env bash
# scripts/build-progress: on a terminal one updating line per build step, cleared at the
# end, nothing for a build with nothing to do; off a terminal nothing at all; the whole
# output kept in the file and the command's status passed on.
set -uo pipefail
progress="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cat >"$dir/build.txt" <<'OUT'
[0/2] Re-checking globbed directories...
[1/3] Building CXX object src/app/CMakeFiles/qor_model.dir/model/bofwd.cpp.o
src/app/model/bofwd.cpp:1:1: warning: something
[2/3] Linking CXX executable src/app/plenno
OUT
printf '[0/2] Re-checking globbed directories...\nninja: no work to do.\n' >"$dir/nothing.txt"

# on_terminal FILE: what the user's terminal shows while the build prints FILE.
on_terminal() {
  COLUMNS=120 script -qec "'$progress' '$dir/kept.txt' cat '$1'" /dev/null
}

shown=$(on_terminal "$dir/build.txt" | od -An -c | tr -d ' \n')
expected=$(printf '\r\033[KBuilding: 1 of 3 steps, src/app/model/bofwd.cpp\r\033[KBuilding: 2 of 3 steps, src/app/plenno\r\033[K' |
  od -An -c | tr -d ' \n')
[ "$shown" = "$expected" ] || fail "terminal showed: $(on_terminal "$dir/build.txt" | od -c)"
cmp -s "$dir/kept.txt" "$dir/build.txt" || fail "the build's output was not kept whole"

[ -z "$(on_terminal "$dir/nothing.txt")" ] || fail "a build with nothing to do printed something"

[ -z "$("$progress" "$dir/kept.txt" cat "$dir/build.txt")" ] || fail "printed off a terminal"
cmp -s "$dir/kept.txt" "$dir/build.txt" || fail "the output was not kept off a terminal"

"$progress" "$dir/kept.txt" sh -c 'echo broken; exit 3'
rc=$?
[ "$rc" = 3 ] || fail "status $rc instead of 3 off a terminal"
script -qec "'$progress' '$dir/kept.txt' sh -c 'exit 5'" /dev/null
rc=$?
[ "$rc" = 5 ] || fail "status $rc instead of 5 on a terminal"
echo "build-progress: all cases passed"
