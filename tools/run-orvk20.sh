#!/bin/bash
# Starts the service program in the current terminal, in a scratch working directory.
set -euo pipefail
build="$(cd "${1:-build}" && pwd)"
work="${ORVK20_RUN_DIR:-$PWD/run}"
mkdir -p "$work"
cd "$work"
exec "$build/src/shell/orvk20"
