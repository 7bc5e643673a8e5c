#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the screenshots of the AppStream metadata (packaging/screenshots/*.png): starts the
# built program on the default project in a private X server, once per language, opens the
# glossary and saves the screen.
#
#   bash scripts/take-screenshots.sh [BUILD_FOLDER]     (default: build)
#
# Needs the Debian packages xvfb, x11-utils, xdotool, imagemagick and openbox. The program
# runs with a fresh per-user folder, so the user's own language choice is left alone.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
program=$build/programs/zenthara
out=packaging/screenshots
size=1280x1024

[ -x "$program" ] || { echo "take-screenshots: build the program first ($program is missing)" >&2; exit 1; }
missing=()
for tool in Xvfb:xvfb xwininfo:x11-utils xdotool:xdotool import:imagemagick openbox:openbox; do
  command -v "${tool%%:*}" >/dev/null 2>&1 || missing+=("${tool#*:}")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "take-screenshots: missing tools; install them with: apt-get install ${missing[*]}" >&2
  exit 1
fi

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

free_display() {
  for n in $(seq 80 99); do
    [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] || { echo ":$n"; return; }
  done
  echo "take-screenshots: no free X display" >&2
  exit 1
}

# shoot NAME LANGUAGE: LANGUAGE is the value of the language file (0 English, 1 Catalan,
# 2 Spanish), a little-endian 32-bit integer.
shoot() {
  local name=$1 language=$2 display
  display=$(free_display)
  mkdir -p "$work/$name/zenthara"
  printf "\\x$(printf %02x "$language")\\x00\\x00\\x00" >"$work/$name/zenthara/zenthara.lan"

  Xvfb "$display" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
  local xvfb=$!
  pids+=("$xvfb")
  for _ in $(seq 50); do xwininfo -root -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
  DISPLAY=$display openbox >/dev/null 2>&1 &
  local wm=$!
  pids+=("$wm")
  sleep 0.5
  DISPLAY=$display XDG_CONFIG_HOME=$work/$name QT_QPA_PLATFORM=xcb \
    "$program" --data-dir data >"$work/$name.log" 2>&1 &
  local app=$!
  pids+=("$app")

  # The main window shows after the splash; give it a few ticks to draw its panels.
  if ! DISPLAY=$display timeout 30 xdotool search --sync --onlyvisible --name '^zenthara 3\.0' >/dev/null; then
    echo "take-screenshots: the main window did not appear for $name; program output:" >&2
    cat "$work/$name.log" >&2
    exit 1
  fi
  sleep 3
  # The glossary in the help area: the first entry of the help menu, the last menu.
  DISPLAY=$display xdotool mousemove 184 27 click 1 sleep 1 key Down Return
  sleep 2
  DISPLAY=$display import -window root "$out/$name.png"
  kill "$app" "$wm" "$xvfb" 2>/dev/null || true
  wait "$app" "$wm" "$xvfb" 2>/dev/null || true
  echo "take-screenshots: wrote $out/$name.png"
}

mkdir -p "$out"
shoot main-window 0
shoot main-window-catalan 1
