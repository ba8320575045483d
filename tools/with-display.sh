#!/usr/bin/env bash
# Runs a command under a private Xvfb server, so GUI tests never need (or touch) a real screen.
set -euo pipefail
exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$@"
