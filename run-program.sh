#!/usr/bin/env bash
# Sets up, builds and starts the program.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")" && pwd)
source "$ROOT/scripts/setup.sh"
cd "$BUILD_DIR" && exec ./Vandotes "$@"
