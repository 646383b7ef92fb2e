#!/usr/bin/env bash
# One page through this program, a bare QPlainTextEdit (bench/bare_editor), kwrite and gedit,
# each started afresh under a private X server, in turn, several rounds: resident memory once
# the process is quiet, the CPU it used from its start until then, the time until then, and
# keystroke to screen (a key pressed through XTEST until the X server reports the drawing, the
# median of several). kwrite, gedit and the X bindings of Python are installed on demand, as
# scripts/setup.sh installs packages.
#
# Usage: bench/peers.sh [PAGE] [ROUNDS]
#   PAGE: start (no page), tagged5mb (the default), broken5mb, oneline1mb, oneline2mb,
#         word512kb, nul512kb (the pages of bench/window_bench), or the path of a page file
#   EDITORS="rivirazare bare kwrite gedit", KEYS=15 and BUILD=build/ may be set.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${BUILD:-$ROOT/build}"
PAGE="${1:-tagged5mb}"
ROUNDS="${2:-3}"
KEYS="${KEYS:-15}"
EDITORS="${EDITORS:-rivirazare bare kwrite gedit}"

PACKAGES=(kwrite gedit python3-xlib dbus-daemon xvfb xauth xdotool)
missing=()
for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}" >&2
    if [[ $(id -u) -eq 0 ]]; then
        apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
    elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
        sudo apt-get update -qq
        sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
            "${missing[@]}" >&2
    else
        echo "Install them with: sudo apt-get install ${missing[*]}" >&2
        exit 1
    fi
fi

source "$ROOT/tests/e2e/xsession.sh"
TICKS="$(getconf CLK_TCK)"
# A window manager gives the focus to new windows, as on a desktop.
if command -v openbox >/dev/null; then
    openbox >/dev/null 2>&1 &
    RR_PIDS+=("$!")
    sleep 1
fi

# The page file, made by the window benchmark that opens the same pages.
FILE=""
if [[ "$PAGE" == start ]]; then
    FILE=""
elif [[ -f "$PAGE" ]]; then
    FILE="$(realpath "$PAGE")"
else
    FILE="$RR_TMP/$PAGE.mv"
    "$BUILD/bench/window_bench" "--write-page=$PAGE:$FILE"
fi

tree_pids() {
    local pid="$1"
    echo "$pid"
    for child in $(pgrep -P "$pid" 2>/dev/null); do tree_pids "$child"; done
}
cpu_ticks() {
    local total=0 f
    for p in $(tree_pids "$1"); do
        [[ -r /proc/$p/stat ]] || continue
        read -r -a f < <(sed 's/.*) //' "/proc/$p/stat")
        total=$((total + f[11] + f[12]))
    done
    echo "$total"
}
rss_kb() {
    local total=0 kb
    for p in $(tree_pids "$1"); do
        kb="$(awk '/^VmRSS:/ {print $2}' "/proc/$p/status" 2>/dev/null || true)"
        total=$((total + ${kb:-0}))
    done
    echo "$total"
}
window_of() { # the largest visible window of the process tree
    local id best="" area largest=0 w h
    for p in $(tree_pids "$1"); do
        for id in $(xdotool search --onlyvisible --pid "$p" 2>/dev/null || true); do
            eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null | grep -E '^(WIDTH|HEIGHT)=')"
            area=$((${WIDTH:-0} * ${HEIGHT:-0}))
            ((area > largest)) && { largest=$area; best=$id; }
        done
    done
    [[ -n "$best" ]] && echo "$best"
}
now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Settings that make each editor start as a member would find it: no tips, no session.
prepare_home() {
    rm -rf "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME"
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME"
}

command_of() {
    case "$1" in
    rivirazare) echo "$BUILD/rivirazare" ;;
    bare) echo "$BUILD/bench/bare_editor" ;;
    kwrite) echo "dbus-run-session -- kwrite" ;;
    gedit) echo "dbus-run-session -- gedit --new-window" ;;
    esac
}

declare -A MEM CPU QUIET KEY TITLE
measure() { # editor round
    local editor="$1" start pid win last ticks quiet_since t
    prepare_home
    start="$(now_ms)"
    # shellcheck disable=SC2046
    $(command_of "$editor") ${FILE:+"$FILE"} >/dev/null 2>&1 &
    pid=$!
    RR_PIDS+=("$pid")
    win=""
    for _ in $(seq 1 600); do
        win="$(window_of "$pid" || true)"
        [[ -n "$win" ]] && break
        sleep 0.1
    done
    [[ -n "$win" ]] || { echo "$editor: no window" >&2; kill "$pid"; return; }
    # The window showing the page: its title names the file.
    if [[ -n "$FILE" ]]; then
        local named=""
        for _ in $(seq 1 3000); do
            for id in $(for p in $(tree_pids "$pid"); do xdotool search --onlyvisible --pid "$p" 2>/dev/null; done); do
                [[ "$(xdotool getwindowname "$id" 2>/dev/null)" == *"$(basename "$FILE")"* ]] && named=1
            done
            [[ -n "$named" ]] && break
            sleep 0.05
        done
        TITLE[$editor]+="$(awk "BEGIN {printf \"%.2f\", ($(now_ms) - $start) / 1000}") "
    fi
    # Quiet: less than 2 % of a core over two seconds (a caret blinking costs a little).
    last="$(cpu_ticks "$pid")"
    quiet_since=""
    local window=() stamps=()
    while true; do
        sleep 0.2
        ticks="$(cpu_ticks "$pid")"
        t="$(now_ms)"
        window+=("$ticks")
        stamps+=("$t")
        while ((${#stamps[@]} > 1 && t - stamps[0] > 2000)); do
            window=("${window[@]:1}")
            stamps=("${stamps[@]:1}")
        done
        if ((t - start > 2200 && (ticks - window[0]) * 1000 / TICKS < 40)); then
            quiet_since="${stamps[0]}"
            ticks="${window[0]}"
            break
        fi
        ((t - start > 600000)) && { quiet_since="$t"; break; }
    done
    MEM[$editor]+="$(($(rss_kb "$pid") / 1024)) "
    CPU[$editor]+="$(awk "BEGIN {printf \"%.2f\", $ticks / $TICKS}") "
    QUIET[$editor]+="$(awk "BEGIN {printf \"%.1f\", ($quiet_since - $start) / 1000}") "
    # The window now: the first one may have been a splash window.
    win="$(window_of "$pid" || echo "$win")"
    xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus "$win" 2>/dev/null || true
    sleep 1
    local keys
    keys="$(/usr/bin/python3 "$ROOT/bench/key_to_screen.py" "$win" "$KEYS" 0.3 | tee -a "$RR_TMP/keys.log" | { grep -v lost || true; })"
    KEY[$editor]+="$(echo "$keys" | awk '{v[NR]=$1} END {if (NR) print v[int((NR+1)/2)]; else print "lost"}') "
    echo "$editor window $win: $(tr "\n" " " < "$RR_TMP/keys.log" 2>/dev/null)" >&2; rm -f "$RR_TMP/keys.log"
    for p in $(tree_pids "$pid" | tac); do kill "$p" 2>/dev/null || true; done
    wait "$pid" 2>/dev/null || true
    sleep 1
}

median() { tr ' ' '\n' | grep -v '^$' | sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

for round in $(seq 1 "$ROUNDS"); do
    for editor in $EDITORS; do
        measure "$editor" "$round"
    done
done

echo "page: $PAGE${FILE:+ ($(stat -c %s "$FILE") bytes)}; $ROUNDS rounds, medians (all rounds in brackets)"
printf '%-11s %22s %22s %22s %22s %26s\n' editor "memory quiet (MB)" "CPU until quiet (s)" \
    "quiet after (s)" "window named (s)" "keystroke to screen (ms)"
for editor in $EDITORS; do
    printf '%-11s %6s [%13s] %6s [%13s] %6s [%13s] %6s [%13s] %6s [%17s]\n' "$editor" \
        "$(echo "${MEM[$editor]:-}" | median)" "${MEM[$editor]:-}" \
        "$(echo "${CPU[$editor]:-}" | median)" "${CPU[$editor]:-}" \
        "$(echo "${QUIET[$editor]:-}" | median)" "${QUIET[$editor]:-}" \
        "$(echo "${TITLE[$editor]:-}" | median)" "${TITLE[$editor]:-}" \
        "$(echo "${KEY[$editor]:-}" | median)" "${KEY[$editor]:-}"
done
