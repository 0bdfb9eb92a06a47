#!/usr/bin/env bash
# Serves build-web/ on 127.0.0.1 only (port $1, 8000 by default) until interrupted.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
PORT=${1:-8000}
echo "Lumivane in the browser: open http://127.0.0.1:$PORT/ (Ctrl+C stops the server)"
exec python3 -m http.server "$PORT" --bind 127.0.0.1 --directory "$ROOT/build-web"
