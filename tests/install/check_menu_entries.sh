#!/usr/bin/env bash
# check_menu_entries.sh PREFIX: the installed menu entries are valid ones, there is one for
# the contact book and one for the planner and none else, and what each names is installed:
# the command it runs and an icon of the icon theme that draws.
set -uo pipefail
prefix=$1
apps=$prefix/share/applications
icons=$prefix/share/icons/hicolor/scalable/apps
fail=0
bad() { echo "FAIL: $*" >&2; fail=1; }

command -v desktop-file-validate >/dev/null || { echo "desktop-file-validate missing (scripts/setup)" >&2; exit 1; }
command -v rsvg-convert >/dev/null || { echo "rsvg-convert missing (scripts/setup)" >&2; exit 1; }

found=$(cd "$apps" 2>/dev/null && ls -- *.desktop 2>/dev/null | sort | tr '\n' ' ')
[ "$found" = "quorlin-cardfile.desktop quorlin-terminy.desktop " ] \
  || bad "menu entries in $apps: '$found'"

key() { sed -n "s/^$2=//p" "$1" | head -n1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for entry in "$apps"/*.desktop; do
  [ -f "$entry" ] || continue
  name=$(basename "$entry")
  # Warnings fail too: a menu may drop an entry it only warns about.
  out=$(desktop-file-validate --no-hints "$entry" 2>&1) || bad "$name does not validate"
  [ -z "$out" ] && echo "$name: valid" || bad "$name: $out"

  exec_line=$(key "$entry" Exec)
  command=$(python3 -c 'import shlex, sys; print(shlex.split(sys.argv[1])[0])' "$exec_line")
  case "$command" in
    "$prefix"/*) [ -x "$command" ] && [ -f "$command" ] || bad "$name runs $command, which is not an installed program" ;;
    *) bad "$name runs $command, outside the prefix $prefix" ;;
  esac

  icon=$(key "$entry" Icon)
  if [ ! -f "$icons/$icon.svg" ]; then
    bad "$name shows icon $icon, not in $icons"
  elif ! rsvg-convert -w 48 -h 48 "$icons/$icon.svg" -o "$tmp/$icon.png" || [ ! -s "$tmp/$icon.png" ]; then
    bad "$icon.svg does not draw"
  else
    echo "$name: runs $exec_line, icon $icon draws"
  fi
done
exit $fail
