#!/usr/bin/env bash
# run_demo_renewal_test.sh SCRIPT: each case lays out a build tree whose demo's guide starts at a
# time of its own, runs SCRIPT on it with a display, and checks whether the demo was written afresh,
# which demo the program started on, and what SCRIPT said.
set -uo pipefail
script=$(realpath "${1:?scripts/run}")
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
now=$(date +%s)
failures=0

# The stand-in for cmake: `cmake --build DIR --target tessar_demo_renew` writes the demo of the
# present into DIR/lib/demo, each file beside the old and put in place at the end, or fails as
# tsfixture does in a folder it cannot write (FAKE_BUILD=fail).
mkdir -p "$work/path"
cat >"$work/path/cmake" <<'FAKE'
#!/usr/bin/env bash
[ "$1 $3 $4" = "--build --target tessar_demo_renew" ] || { echo "unexpected: $*" >&2; exit 2; }
echo "$*" >>"$2/cmake-calls"
demo=$2/lib/demo
if [ "${FAKE_BUILD:-ok}" = fail ]; then
  echo "tsfixture: cannot write $demo/474000000.ts.partial" >&2
  exit 1
fi
mkdir -p "$demo" && echo renewed >"$demo/474000000.ts.partial" && date +%s >"$demo/as-of.partial" &&
  mv "$demo/474000000.ts.partial" "$demo/474000000.ts" && mv "$demo/as-of.partial" "$demo/as-of"
FAKE
chmod +x "$work/path/cmake"

# A build tree whose demo (the text "old") has its guide start at `as_of` ("none": no as-of file).
tree() {
  local dir=$work/$1 as_of=$2
  mkdir -p "$dir/bin" "$dir/lib/demo"
  printf '#!/usr/bin/env bash\necho "started on $(cat %q)"\n' "$dir/lib/demo/474000000.ts" >"$dir/bin/VemoMTV"
  chmod +x "$dir/bin/VemoMTV"
  echo old >"$dir/lib/demo/474000000.ts"
  [ "$as_of" = none ] || echo "$as_of" >"$dir/lib/demo/as-of"
  echo "$dir"
}

# check NAME DIR EXPECTED-START EXPECTED-CALLS [FAKE_BUILD]: runs the script on DIR and compares.
check() {
  local name=$1 dir=$2 started=$3 calls=$4 build=${5:-ok} output status
  # The bound only turns a script that waits for ever into a failure.
  output=$(cd "$work" && FAKE_BUILD=$build DISPLAY=:99 PATH="$work/path:$PATH" timeout 120 bash "$script" "$dir" 2>&1)
  status=$?
  local made=0
  [ -f "$dir/cmake-calls" ] && made=$(wc -l <"$dir/cmake-calls")
  if [ $status -ne 0 ] || [ "$(tail -n 1 <<<"$output")" != "started on $started" ] || [ "$made" -ne "$calls" ]; then
    echo "FAIL $name: status $status, renewals $made (expected $calls), output:"
    sed 's/^/    /' <<<"$output"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
  LAST_OUTPUT=$output
}

# The demo's age is that of its guide, in both directions.
check "an hour old: kept" "$(tree hour $((now - 3600)))" old 0
check "seven hours old: written afresh" "$(tree seven $((now - 7 * 3600)))" renewed 1
check "a day old: written afresh" "$(tree day $((now - 86400)))" renewed 1
check "written ahead of this clock: written afresh" "$(tree ahead $((now + 3600)))" renewed 1
check "no as-of (an older build's demo): written afresh" "$(tree none none)" renewed 1
check "an as-of that is no time: written afresh" "$(tree garbage 'x; rm -rf /')" renewed 1
check "leading zeros are no octal number" "$(tree zeros "0$((now - 60))")" old 0

# The file times say nothing: a demo written an hour ago whose files are a week old is kept, and
# one linked today to a demo a day old is written afresh.
dir=$(tree touched $((now - 3600)))
touch -d '7 days ago' "$dir/lib/demo/474000000.ts" "$dir/lib/demo/as-of"
check "old file times, a fresh guide: kept" "$dir" old 0
dir=$(tree linked $((now - 86400)))
mv "$dir/lib/demo/474000000.ts" "$work/day-old.ts"
ln -s "$work/day-old.ts" "$dir/lib/demo/474000000.ts"
check "a link made today to a day-old demo: written afresh" "$dir" renewed 1

# The as-of file counts only as a regular file of its own: one that is a link, even to a fresh
# time, or a FIFO, which no one may ever write, is no as-of, and the script does not wait for it.
dir=$(tree linked-as-of none)
echo $((now - 60)) >"$work/fresh-as-of"
ln -s "$work/fresh-as-of" "$dir/lib/demo/as-of"
check "an as-of that is a link to a fresh time: written afresh" "$dir" renewed 1
dir=$(tree fifo none)
mkfifo "$dir/lib/demo/as-of"
check "an as-of that is a FIFO: written afresh without waiting" "$dir" renewed 1

# A demo that cannot be written afresh stays as it was, and the program starts on it with one
# line that says so; the next run tries again.
dir=$(tree readonly $((now - 86400)))
touch -d '1 day ago' "$dir/lib/demo/474000000.ts" "$dir/lib/demo/as-of"
chmod a-w "$dir/lib/demo"
check "a read-only demo folder: the old demo" "$dir" old 1 fail
if [ "$(grep -c 'could not be written afresh' <<<"$LAST_OUTPUT")" -ne 1 ]; then
  echo "FAIL the failed renewal is not said in one line"
  failures=$((failures + 1))
fi
check "the next run tries again" "$dir" old 2 fail
chmod u+w "$dir/lib/demo"
check "and renews once it can" "$dir" renewed 3

dir=$(tree missing none)
rm "$dir/lib/demo/474000000.ts"
printf '#!/usr/bin/env bash\necho "started on nothing"\n' >"$dir/bin/VemoMTV"
check "no demo and a failed build: the program starts all the same" "$dir" nothing 1 fail

exit $((failures > 0))
