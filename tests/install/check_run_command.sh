#!/usr/bin/env bash
# check_run_command.sh SOURCE BUILD: the README's run command, told --build-only, leaves the
# four programs side by side in BUILD/bin, and started again with nothing changed it neither
# sets up nor configures again. BUILD is kept between runs, so only the first one compiles.
set -uo pipefail
top=$1
build=$2
fail=0
bad() { echo "FAIL: $*" >&2; fail=1; }

# The first indented line of the README's Running section is the command a newcomer types.
line=$(awk '/^## Running/ { on = 1; next } /^## / { on = 0 } on && /^    / { print; exit }' \
  "$top/README.md")
read -r command _ <<<"$line"
[ "$command" = scripts/run ] || { echo "FAIL: the README runs '$line'" >&2; exit 1; }

# Setup asks dpkg-query about each package; this one says yes and notes that it was asked.
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT
cat >"$fake/dpkg-query" <<FAKE
#!/bin/sh
echo "\$*" >>"$fake/asked"
printf 'install ok installed'
FAKE
chmod +x "$fake/dpkg-query"
run() { (cd "$top" && BUILD_DIR=$build PATH=$fake:$PATH "$command" --build-only) >"$fake/out" 2>&1 \
  || { cat "$fake/out" >&2; bad "$command --build-only failed"; }; }

programs=(cardfile terminy newsboard uwaga)
for p in "${programs[@]}"; do rm -f "$build/bin/$p"; done
run
for p in "${programs[@]}"; do
  [ -f "$build/bin/$p" ] && [ -x "$build/bin/$p" ] || bad "no program $p in $build/bin"
done

generated=$(stat -c %y "$build/build.ninja" 2>/dev/null)
rm -f "$fake/asked"
run
[ -e "$fake/asked" ] && bad "a second start ran setup again"
[ "$(stat -c %y "$build/build.ninja" 2>/dev/null)" = "$generated" ] \
  || bad "a second start configured again"
[ $fail = 0 ] && echo "$line: ${programs[*]} built side by side in $build/bin; the second start went straight to the build"
exit $fail
