#!/usr/bin/env bash
# Starts the game in a window when one can be opened; otherwise in the terminal.
set -u
bin=$1
if "$bin" --can-open-window 2>/dev/null; then
  exec "$bin"
fi
echo "kigyo: no game window can be opened here; playing in the terminal instead ('$bin --tty')."
exec "$bin" --tty
