#!/usr/bin/env bash
# A SOCKS5 proxy that takes the connection and never answers: the client gives
# up after its limit (about 15 s at real speed) with one clear message and
# hands the screen back to the lobby; no hang, no crash.
#   tools/drills/proxy_stalls.sh BUILD_DIR
here=$(dirname "$(readlink -f "$0")")
source "$here/lib.sh" "${1:-}" proxy_stalls
source "$here/proxy_drill.sh"
proxy_drill stall 20
pass "silence until the limit, then '$message' and back to the lobby after ${secs}s" \
  "(TARVO_TIME_SCALE=$SCALE); the client waits there"
