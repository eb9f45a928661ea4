#!/usr/bin/env bash
# A SOCKS5 proxy that takes the login and then refuses to connect to the game
# server: one clear message, the lobby gets the screen back, no hang or crash.
#   tools/drills/proxy_refuses.sh BUILD_DIR
here=$(dirname "$(readlink -f "$0")")
source "$here/lib.sh" "${1:-}" proxy_refuses
source "$here/proxy_drill.sh"
proxy_drill refuse 10
pass "the refusal shown as '$message', back to the lobby after ${secs}s; the client waits there"
