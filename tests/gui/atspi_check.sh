#!/bin/sh
# Runs atspi_check.py on a private session bus and an X server of its own. Where a tool is
# missing it says which and exits 77, which CTest reports as skipped.
host="$1"
script="$(dirname "$0")/atspi_check.py"
skip() {
  echo "SKIPPED: $1 (scripts/install-deps installs it)"
  exit 77
}
command -v xvfb-run >/dev/null 2>&1 || skip "xvfb-run (package xvfb) is missing"
command -v dbus-run-session >/dev/null 2>&1 || skip "dbus-run-session (package dbus) is missing"
[ -x /usr/libexec/at-spi-bus-launcher ] || skip "the accessibility bus (package at-spi2-core) is missing"
python=""
# Debian's python3 first: the module is Debian's package, not one of another interpreter.
for candidate in /usr/bin/python3 python3; do
  if "$candidate" -c "import pyatspi" >/dev/null 2>&1; then
    python="$candidate"
    break
  fi
done
[ -n "$python" ] || skip "the Python module pyatspi (package python3-pyatspi) is missing"
exec dbus-run-session -- xvfb-run -a -s "-screen 0 1280x1024x24" "$python" "$script" "$host"
