#!/usr/bin/env bash
# Runs the linkorb of an installed tree on the X server of $DISPLAY (xvfb-run) as a new user
# does: a fresh HOME, the welcome page closed with Escape, the program ended with Alt+X.
# It must make its directory in $XDG_DATA_HOME from the shipped files, save there, end
# with status 0, and leave the installed tree exactly as it was.
#   installed-under-x.sh TREE
set -uo pipefail
tree="$1"
home="$(mktemp -d)"
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  rm -rf "$home"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

state() { (cd "$tree" && find . -printf '%p %y %m %s %T@\n' | sort && find . -type f -exec sha256sum {} + | sort); }
before="$(state)"

# The program's windows on the screen: the main window, at first also the welcome page.
shown() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l; }
wait_for() {
  local count="$1"
  for _ in $(seq 600); do
    [ "$(shown)" -eq "$count" ] && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$home" LC_ALL=C.UTF-8 \
  "$tree/usr/bin/linkorb" -platform xcb >"$home.out" 2>&1 &
pid=$!
wait_for 2 || fail "the main window and the welcome page did not come up: $(cat "$home.out")"
xdotool key Escape
wait_for 1 || fail "the welcome page did not close"

data="$home/.local/share/linkorb"
for file in "$tree"/usr/share/linkorb/*; do
  cmp -s "$file" "$data/$(basename "$file")" || fail "$data/$(basename "$file") is not a copy of the shipped file"
done

window="$(xdotool search --onlyvisible --pid "$pid" | head -1)"
xdotool windowfocus --sync "$window" key alt+x
for _ in $(seq 300); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "linkorb did not end on Alt+X"
wait "$pid"
status=$?
pid=""
[ "$status" -eq 0 ] || fail "linkorb ended with status $status: $(cat "$home.out")"
rm -f "$home.out"

grep -q '^\[KONFIGURATION\]' "$data/NTCONFIG.INI" || fail "the settings were not saved into $data"
[ "$(state)" = "$before" ] || fail "the installed tree changed: $(diff <(echo "$before") <(state))"
echo "the installed linkorb ran on its own copy of the data and left the tree as it was"
