#!/usr/bin/env bash
# The installer's checks under Wine, in a throw-away prefix:
#
#   wine_check.sh prefix  PREFIX                    make a fresh prefix (once per test run)
#   wine_check.sh core    PREFIX TESTS_EXE          the Windows build of the installer tests
#   wine_check.sh gui     PREFIX WIN32_DIR OUT_DIR  installer.exe under Xvfb, driven by
#                                                   window_check.exe; screenshot into OUT_DIR
#   wine_check.sh cleanup PREFIX                    end the prefix's Wine processes
#
# Every Wine program runs under a time limit, and its output goes through a
# file: Wine's background services inherit whatever they are started with and
# would hold the test's pipes open long after the check ended.
set -euo pipefail

command=$1
export WINEPREFIX=$(realpath -m "$2")
shift 2
export WINEARCH=win64 WINEDEBUG=-all
# No .NET or browser engine in this prefix, and no dialog offering them.
export WINEDLLOVERRIDES="mscoree,mshtml="
wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)

log=$(mktemp)
work=$(mktemp -d)
installer_pid=
finish() {
  local rc=$?
  if [ -n "$installer_pid" ] && kill -0 "$installer_pid" 2>/dev/null; then
    kill "$installer_pid" 2>/dev/null || true
    wait "$installer_pid" 2>/dev/null || true
  fi
  if [ "$rc" -ne 0 ]; then
    for f in "$work"/*.log; do [ -f "$f" ] && { echo "-- $(basename "$f")"; cat "$f"; }; done
  fi
  rm -rf "$log" "$work"
}
trap finish EXIT

# run SECONDS PROGRAM ARGS...: a Windows program, its output shown once it ended.
run() {
  local limit=$1 rc=0
  shift
  timeout -k 5 "$limit" "$wine" "$@" >"$log" 2>&1 </dev/null || rc=$?
  cat "$log"
  return $rc
}

# The Windows name of a Unix path, through Wine's drive Z:.
winpath() {
  local p
  p=$(readlink -f "$1")
  printf 'Z:%s' "${p//\//\\}"
}

stop_server() {
  timeout 30 "$wineserver" -k >/dev/null 2>&1 || true
  timeout 30 "$wineserver" -w >/dev/null 2>&1 || true
}

# One server for the checks that follow, ending by itself a minute after the
# last of them: every Wine program then starts quickly.
restart_server() {
  stop_server
  "$wineserver" -p60 </dev/null >/dev/null 2>&1 || true
}

# start_installer PACKAGE LOG: installer.exe in the background, started from
# another folder than its own; sets installer_pid.
start_installer() {
  (cd "$work" && exec timeout -k 5 120 "$wine" "$1/installer.exe") >"$2" 2>&1 </dev/null &
  installer_pid=$!
}

# expect_exit WANTED WHAT: the background installer's exit status.
expect_exit() {
  local rc=0
  wait "$installer_pid" || rc=$?
  installer_pid=
  if [ "$rc" -ne "$1" ]; then
    echo "FAIL: $2: installer.exe ended with $rc, not $1"
    return 1
  fi
  echo "ok: $2: installer.exe ended with $rc"
}

case $command in
prefix)
  stop_server
  rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  unset DISPLAY
  restart_server
  run 300 wineboot --init
  # Wine draws the window frames itself, so a screenshot shows the caption without a window manager.
  run 60 reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f
  ;;

core)
  unset DISPLAY
  run 240 "$1"
  ;;

gui)
  mkdir -p "$2"
  xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
    bash "$0" gui-session "$WINEPREFIX" "$(readlink -f "$1")" "$(readlink -f "$2")"
  ;;

gui-session)
  win32=$1 out=$2
  # A desktop started without a display (by wineboot, say) would take the
  # windows of this session; start the prefix's session afresh on Xvfb.
  restart_server
  pkg=$work/pkg host=$work/host nohost=$work/nohost
  mkdir -p "$pkg/7-8.x/plugins" "$pkg/plugcfg" "$host" "$nohost"
  cp "$win32/installer.exe" "$pkg/"
  printf 'Cardels under Wine\r\nsecond line\r\n' >"$pkg/readme.txt"
  echo plug-in >"$pkg/7-8.x/plugins/Check.dlo"
  : >"$host/3dsmax.exe"
  # "8.x or Viz 2007" finds the host through the 32-bit view, as the real one writes it.
  run 60 reg add 'HKLM\Software\Autodesk\3DSMAX\8.0\MAX-1:409' /v InstallDir /d "$(winpath "$host")" /f /reg:32

  echo "== the install window"
  start_installer "$pkg" "$work/first.log"
  run 60 "$win32/window_check.exe" inspect "$(winpath "$host")" | tee "$work/inspect.txt"
  read -r _ x y w h < <(grep '^frame ' "$work/inspect.txt")
  sleep 0.5  # let the last paint reach the screen
  import -window root -crop "${w}x${h}+${x}+${y}" +repage "$out/install-window.png"
  echo "screenshot: $out/install-window.png"
  run 60 "$win32/window_check.exe" exit
  expect_exit 1 "Exit, then Yes"

  echo "== an install"
  start_installer "$pkg" "$work/second.log"
  run 90 "$win32/window_check.exe" install "$(winpath "$nohost")" "$(winpath "$host")" "Cardels under Wine"
  expect_exit 0 "installed"
  if ! cmp -s "$pkg/7-8.x/plugins/Check.dlo" "$host/plugins/Check.dlo"; then
    echo "FAIL: the package's plug-in is not in the host's plugins folder"
    exit 1
  fi
  echo "ok: the package's plug-in is in the host's plugins folder"
  ;;

cleanup)
  stop_server
  ;;

*)
  echo "usage: $0 prefix|core|gui|cleanup PREFIX ..." >&2
  exit 2
  ;;
esac
