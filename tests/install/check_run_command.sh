#!/usr/bin/env bash
# check_run_command.sh SOURCE FRESH BUILD: the README's run command, told --build-only.
# In FRESH, a folder it has never seen, it sets up, configures and asks ninja for the four
# programs (ninja stands in there: compiling them all once more would only repeat the build
# that runs the tests). In BUILD, that build itself, it leaves the four programs side by side in
# BUILD/bin, and started again with nothing changed it neither sets up nor configures again.
set -uo pipefail
top=$1
fresh=$2
build=$3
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
run() { # run BUILD_DIR [PATH prefix]
  (cd "$top" && BUILD_DIR=$1 PATH=${2:+$2:}$fake:$PATH "$command" --build-only) >"$fake/out" 2>&1 \
    || { cat "$fake/out" >&2; bad "$command --build-only failed in $1"; }
}
programs=(cardfile terminy newsboard uwaga)

# A first start: CMake finds this ninja on PATH, which does all CMake asks of it itself (its
# checks of the compiler) and notes, not builds, a build of the four programs in the folder.
mkdir -p "$fake/ninja"
real_ninja=$(command -v ninja)
cat >"$fake/ninja/ninja" <<FAKE
#!/bin/sh
case "\$*" in
  "-C $fresh -t "*) exec "$real_ninja" "\$@" ;;
  "-C $fresh "*) echo "\$*" >>"$fake/built" ;;
  *) exec "$real_ninja" "\$@" ;;
esac
FAKE
chmod +x "$fake/ninja/ninja"
rm -rf "$fresh"
run "$fresh" "$fake/ninja"
[ -e "$fake/asked" ] || bad "a first start did not set up"
[ -f "$fresh/build.ninja" ] || bad "a first start did not configure $fresh"
[ "$(cat "$fake/built" 2>/dev/null)" = "-C $fresh ${programs[*]}" ] \
  || bad "a first start asked ninja for '$(cat "$fake/built" 2>/dev/null)', not the four programs in $fresh"
rm -rf "$fresh"

# The build itself: the programs it lacks are built (linked again) side by side.
for p in "${programs[@]}"; do rm -f "$build/bin/$p"; done
run "$build"
for p in "${programs[@]}"; do
  [ -f "$build/bin/$p" ] && [ -x "$build/bin/$p" ] || bad "no program $p in $build/bin"
done

generated=$(stat -c %y "$build/build.ninja" 2>/dev/null)
rm -f "$fake/asked"
run "$build"
[ -e "$fake/asked" ] && bad "a second start ran setup again"
[ "$(stat -c %y "$build/build.ninja" 2>/dev/null)" = "$generated" ] \
  || bad "a second start configured again"
[ $fail = 0 ] && echo "$line: set up and configured $fresh; ${programs[*]} built side by side in $build/bin; the second start went straight to the build"
exit $fail
