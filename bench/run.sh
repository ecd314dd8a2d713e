#!/bin/bash
# Measures the game against the least Qt window (bench/floor) on this machine,
# in one run: start-up to the first settled frame and memory on two font sets
# (beside sgt-towers as a peer), the cost of a clock
# tick and what it redraws, and how often the game wakes while its clock is
# stopped; then the core's own benchmark; then the page in Chromium, WebKit
# and Firefox (bench/web_bench.py: its size, its load and its clock tick in
# each, beside the least page with a clock and the window's tick).
#
#   ./bench/run.sh [PAIRS]     PAIRS of alternating start-ups (default 21)
#
# Installs what is missing, builds a Release build in build/bench, and runs
# everything on its own Xvfb (no window manager). BENCH_GAME=PROGRAM measures
# another build of the game instead of build/bench/window/porukano;
# BENCH_STARTUP_ONLY=1 stops after the start-ups.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
pairs=${1:-21}
quiet_ms=250
# The clock box, in window pixels: twips (5400, 3240) 1935 x 495.
clock_box="360,216 129x33"

"$root/scripts/setup.sh"
"$root/scripts/setup.sh" "$root/bench/debian-packages.txt"
"$root/scripts/setup.sh" "$root/scripts/web-packages.txt"
"$root/scripts/build.sh" bench
"$root/scripts/build.sh" web

build="$root/build/bench"
game=${BENCH_GAME:-"$build/window/porukano"}
floor="$build/bench/floor/porukano_floor"
xwatch="$build/bench/porukano_xwatch"

work=$(mktemp -d)
xvfb_pid=""
running=()
cleanup() {
    for pid in "${running[@]}"; do kill "$pid" 2>/dev/null || true; done
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")"
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# --- small helpers ----------------------------------------------------------

# "LOW–HIGH" of the values.
spread() { printf '%s\n' "$@" | sort -g | sed -n '1h; ${H; x; s/\n/–/; p}'; }
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }
verdict() { awk -v v="$1" -v cap="$2" 'BEGIN { print (v <= cap) ? "met" : "MISSED" }'; }

# Field NAME of "key=value" words.
field() { tr ' ' '\n' <<<"$2" | sed -n "s/^$1=//p"; }

# Starts PROGRAM [ARGS] and waits for its settled first frame; $launched is
# the launch line (pid, window, times).
launch() {
    launched=$("$xwatch" launch --quiet "$quiet_ms" -- "$@" 2>>"$work/programs.log")
    running+=("$(field pid "$launched")")
}

stop() {
    kill "$1" 2>/dev/null || true
    for _ in $(seq 100); do
        [ -e "/proc/$1" ] && [ "$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null)" != Z ] || return 0
        sleep 0.02
    done
    kill -9 "$1" 2>/dev/null || true
}

memory_kb() { awk -v key="$2:" '$1 == key { print $2 }' "/proc/$1/smaps_rollup"; }

# CPU nanoseconds of all threads (the scheduler's own count, to the nanosecond).
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f\n", s }'; }
# utime + stime in clock ticks, from /proc/PID/stat.
cpu_ticks() { sed 's/.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }
# Voluntary and involuntary context switches of all threads.
switches() {
    cat /proc/"$1"/task/*/status 2>/dev/null |
        awk '/^(voluntary|nonvoluntary)_ctxt_switches:/ { s += $2 } END { print s + 0 }'
}

# The game's window is created at twips (2310, 1965); controls are placed in
# twips from its client area, 15 twips a pixel.
click_twips() {
    xdotool mousemove --window "$1" $(($2 / 15)) $(($3 / 15)) click 1
    sleep 0.15
}
click_set_problem() { click_twips "$1" $((6240 + 1095 / 2)) $((600 + 735 / 2)); }
click_cell() { click_twips "$1" $((480 + 840 * ($2 % 4) + 427)) $((360 + 840 * ($2 / 4) + 427)); }
click_palette() { click_twips "$1" $((480 + 600 * $2 + 247)) $((4560 + 247)); }

# Wakeups per second of PID over SECONDS, with what was drawn meanwhile.
idle() {
    local pid=$1 window=$2 seconds=$3 before after drawn
    before=$(switches "$pid")
    drawn=$("$xwatch" watch --seconds "$seconds" --window "$window" | head -1)
    after=$(switches "$pid")
    awk -v n=$((after - before)) -v s="$seconds" 'BEGIN { printf "%.2f", n / s }'
    echo " $drawn"
}

# CPU per tick and what is drawn while PID's clock runs for SECONDS; writes
# OUT.drawn (the rectangles) and OUT.result: the CPU in ms a tick, "yes" or
# "no" for only the clock box drawn, and a report line.
ticking() {
    local pid=$1 window=$2 seconds=$3 out=$4 cpu0 cpu1 jiffies0 jiffies1 switches0 switches1
    local summary ticks hz tick_drawn tick_cpu tick_only_clock tick_report
    cpu0=$(cpu_ns "$pid") jiffies0=$(cpu_ticks "$pid") switches0=$(switches "$pid")
    tick_drawn=$("$xwatch" watch --seconds "$seconds" --window "$window" --gap 300)
    cpu1=$(cpu_ns "$pid") jiffies1=$(cpu_ticks "$pid") switches1=$(switches "$pid")
    summary=$(head -1 <<<"$tick_drawn")
    ticks=$(field bursts "$summary")
    if [ "$ticks" -eq 0 ]; then
        echo "no tick was drawn in $seconds s: is the set-problem button where it belongs?" >&2
        ticks=1
    fi
    hz=$(getconf CLK_TCK)
    tick_cpu=$(awk -v d=$((cpu1 - cpu0)) -v n="$ticks" 'BEGIN { printf "%.3f", d / n / 1e6 }')
    if [ "$(grep -c '^rect ' <<<"$tick_drawn")" -eq 1 ] && grep -q "^rect $clock_box " <<<"$tick_drawn"; then
        tick_only_clock=yes
    else
        tick_only_clock=no
    fi
    tick_report="$ticks ticks drawn in $seconds s; CPU $tick_cpu ms a tick"
    tick_report+=" (utime+stime $(awk -v d=$((jiffies1 - jiffies0)) -v n="$ticks" -v hz="$hz" \
        'BEGIN { printf "%.2f", d * 1000 / hz / n }') ms, counted in 1/$hz s);"
    tick_report+=" $(awk -v d=$((switches1 - switches0)) -v n="$ticks" 'BEGIN { printf "%.1f", d / n }') wakeups;"
    tick_report+=" $(awk -v a="$(field area "$summary")" -v n="$ticks" 'BEGIN { printf "%.0f", a / n }') px drawn"
    echo "$tick_drawn" >"$out.drawn"
    echo "$tick_cpu $tick_only_clock $tick_report" >"$out.result"
}

# --- start-up and memory, on both font sets ---------------------------------
#
# The desktop set is every face installed here: the Noto families of
# bench/debian-packages.txt come with it, as a full desktop brings them. The
# minimal set is the same machine seen through a fontconfig file of our own that
# rejects the Noto folders; the machine's configuration stays. Game, floor and
# peer (sgt-towers, a GTK puzzle of another kind) start in turn, one warm-up
# round first; each round runs them in another of the six orders, so that
# none always runs on a machine just woken by another's end.

minimal_fonts="$root/tests/x11/fonts-without-noto.conf"
peer=/usr/games/sgt-towers
orders=("game floor peer" "floor peer game" "peer game floor" "peer floor game" "floor game peer" "game peer floor")

# Start-ups of game, floor and peer on the font set NAME (desktop or minimal);
# prints the pairs and the medians, and leaves the set's summary in
# startup_NAME: "game/floor game/peer rss/floor rss/peer game-floor_ms faces".
startups() {
    local name=$1 faces
    if [ "$name" = minimal ]; then export FONTCONFIG_FILE="$minimal_fonts"; else unset FONTCONFIG_FILE; fi
    faces=$(fc-list | wc -l)
    echo "== start-up to the first settled frame ($quiet_ms ms without drawing), $name font set ($faces faces), $pairs rounds"
    local -a game_ms=() floor_ms=() peer_ms=() ratios=() peer_ratios=() floor_peer_ratios=() gaps=()
    local -a game_cpu=() floor_cpu=() cpu_ratios=()
    local -a game_rss=() floor_rss=() peer_rss=() game_pss=() floor_pss=()
    local run which pid rss pss g f p grss frss prss gpss fpss gms fms pms gcpu fcpu
    for run in $(seq 0 "$pairs"); do
        for which in ${orders[run % 6]}; do
            sleep 0.2
            case $which in
            game) launch "$game"; g=$launched ;;
            floor) launch "$floor"; f=$launched ;;
            peer) launch "$peer"; p=$launched ;;
            esac
            pid=$(field pid "$launched")
            rss=$(memory_kb "$pid" Rss) pss=$(memory_kb "$pid" Pss)
            stop "$pid"
            case $which in
            game) grss=$rss gpss=$pss ;;
            floor) frss=$rss fpss=$pss ;;
            peer) prss=$rss ;;
            esac
        done
        gms=$(field frame_ms "$g") fms=$(field frame_ms "$f") pms=$(field frame_ms "$p")
        if [ "$run" -eq 0 ]; then
            echo "warm-up: game $gms ms, floor $fms ms, sgt-towers $pms ms"
            continue
        fi
        printf 'round %d: game %s ms (mapped %s), floor %s ms (mapped %s), sgt-towers %s ms; game/floor %s, game/sgt-towers %s\n' \
            "$run" "$gms" "$(field mapped_ms "$g")" "$fms" "$(field mapped_ms "$f")" "$pms" \
            "$(ratio "$gms" "$fms")" "$(ratio "$gms" "$pms")"
        game_ms+=("$gms") floor_ms+=("$fms") peer_ms+=("$pms")
        ratios+=("$(ratio "$gms" "$fms")") peer_ratios+=("$(ratio "$gms" "$pms")")
        floor_peer_ratios+=("$(ratio "$fms" "$pms")")
        gaps+=("$(awk -v a="$gms" -v b="$fms" 'BEGIN { printf "%.1f", a - b }')")
        gcpu=$(field cpu_ms "$g") fcpu=$(field cpu_ms "$f")
        game_cpu+=("$gcpu") floor_cpu+=("$fcpu") cpu_ratios+=("$(ratio "$gcpu" "$fcpu")")
        game_rss+=("$grss") floor_rss+=("$frss") peer_rss+=("$prss") game_pss+=("$gpss") floor_pss+=("$fpss")
    done
    local startup_ratio peer_ratio cpu_ratio gap grss_m frss_m prss_m rss_ratio
    startup_ratio=$(median "${ratios[@]}") peer_ratio=$(median "${peer_ratios[@]}") gap=$(median "${gaps[@]}")
    echo "median: game $(median "${game_ms[@]}") ms, floor $(median "${floor_ms[@]}") ms," \
        "sgt-towers $(median "${peer_ms[@]}") ms"
    echo "spread over the rounds: game $(spread "${game_ms[@]}") ms, floor $(spread "${floor_ms[@]}") ms," \
        "sgt-towers $(spread "${peer_ms[@]}") ms; game/floor $(spread "${ratios[@]}")," \
        "game/sgt-towers $(spread "${peer_ratios[@]}")"
    echo "the toolkit's share: floor/sgt-towers $(median "${floor_peer_ratios[@]}") (median of the rounds' ratios;" \
        "spread $(spread "${floor_peer_ratios[@]}"))"
    echo "median of the rounds' ratios: game/floor $startup_ratio (target <= 1.25: $(verdict "$startup_ratio" 1.25))," \
        "game/sgt-towers $peer_ratio (target < 1.0: $(verdict "$peer_ratio" 0.999)); game - floor $gap ms"
    cpu_ratio=$(median "${cpu_ratios[@]}")
    echo "CPU used by then (all threads): game $(median "${game_cpu[@]}") ms, floor $(median "${floor_cpu[@]}") ms;" \
        "median of the rounds' ratios $cpu_ratio"
    grss_m=$(median "${game_rss[@]}") frss_m=$(median "${floor_rss[@]}") prss_m=$(median "${peer_rss[@]}")
    rss_ratio=$(ratio "$grss_m" "$frss_m")
    echo "RSS once settled: game $grss_m kB, floor $frss_m kB, sgt-towers $prss_m kB;" \
        "game/floor $rss_ratio (target <= 1.15: $(verdict "$rss_ratio" 1.15)), game/sgt-towers $(ratio "$grss_m" "$prss_m")"
    echo "PSS: game $(median "${game_pss[@]}") kB, floor $(median "${floor_pss[@]}") kB, ratio" \
        "$(ratio "$(median "${game_pss[@]}")" "$(median "${floor_pss[@]}")")" \
        "(shared pages are split among every process mapping them, other programs' too)"
    printf -v "startup_$name" '%s' "$startup_ratio $peer_ratio $rss_ratio $(ratio "$grss_m" "$prss_m") $gap $faces"
    echo
    unset FONTCONFIG_FILE
}

startups desktop
startups minimal
read -r desktop_ratio desktop_peer desktop_rss _ desktop_gap desktop_faces <<<"$startup_desktop"
read -r minimal_ratio minimal_peer minimal_rss _ minimal_gap minimal_faces <<<"$startup_minimal"
echo "game - floor: $desktop_gap ms with $desktop_faces faces, $minimal_gap ms with $minimal_faces faces"
[ "${BENCH_STARTUP_ONLY:-0}" = 1 ] && exit 0

# --- a problem running, and the three stopped states ------------------------

echo
echo "== the game at play"
launch "$game"
g=$launched gpid=$(field pid "$g") window=$(field window "$g")
read -r before_rate before_drawn <<<"$(idle "$gpid" "$window" 10)"

# The floor redraws a label each second beside the game: both are measured
# at the same time, on the same machine load.
launch "$floor" --tick
f=$launched tpid=$(field pid "$f")
click_set_problem "$window"
sleep 1.5
x0=$(cpu_ns "$xvfb_pid")
ticking "$gpid" "$window" 31 "$work/game" &
game_watch=$!
ticking "$tpid" "$(field window "$f")" 31 "$work/floor" &
floor_watch=$!
wait "$game_watch" "$floor_watch"
x1=$(cpu_ns "$xvfb_pid")
stop "$tpid"
read -r game_tick game_tick_only_clock game_tick_report <"$work/game.result"
read -r floor_tick _ floor_tick_report <"$work/floor.result"
tick_ratio=$(ratio "$game_tick" "$floor_tick")
echo "game: $game_tick_report"
sed -n 's/^rect /  drawn: /p' "$work/game.drawn"
echo "floor, a label redrawn each second: $floor_tick_report"
echo "X server, drawing for both: $(awk -v d=$((x1 - x0)) 'BEGIN { printf "%.3f", d / 31 / 1e6 }') ms a second"
echo "CPU a tick: game $game_tick ms, floor $floor_tick ms, ratio $tick_ratio;" \
    "target <= 0.3 ms: $(verdict "$game_tick" 0.3); only the clock box drawn: $game_tick_only_clock"

for _ in $(seq 10); do click_cell "$window" 0; done  # the swatch is still grey: ten faults
sleep 1
read -r faults_rate faults_drawn <<<"$(idle "$gpid" "$window" 10)"

click_set_problem "$window"  # problem 1, solved colour by colour
sleep 0.3
solution=(4 2 3 1 3 1 4 2 1 3 2 4 2 4 1 3)
given=(0 0 0 0 1 0 0 0 0 0 1 1 0 0 0 0)
for colour in 1 2 3 4; do
    click_palette "$window" $((colour - 1))
    for cell in $(seq 0 15); do
        [ "${given[cell]}" -eq 0 ] && [ "${solution[cell]}" -eq "$colour" ] && click_cell "$window" "$cell"
    done
done
sleep 1
read -r solved_rate solved_drawn <<<"$(idle "$gpid" "$window" 10)"
stop "$gpid"

launch "$floor"
f=$launched fpid=$(field pid "$f")
read -r floor_rate floor_drawn <<<"$(idle "$fpid" "$(field window "$f")" 10)"
stop "$fpid"

echo
echo "== wakeups per second while the clock is stopped (10 s each; target 0)"
echo "before the first problem: $before_rate  ($before_drawn)"
echo "after ten faults:         $faults_rate  ($faults_drawn)"
echo "after a solved board:     $solved_rate  ($solved_drawn)"
echo "floor, for comparison:    $floor_rate  ($floor_drawn)"

echo
echo "== the core, with a view that shows nothing"
"$build/bench/core_bench" --benchmark_min_time=0.2

echo
/usr/bin/python3 "$root/bench/web_bench.py" --site "$root/build/web/site" --desktop-tick "$game_tick" |
    tee "$work/page.txt"
page_summary=$(tail -1 "$work/page.txt")

echo
echo "== summary ($(date +%F), $(nproc) cores)"
echo "start-up, desktop font set: $desktop_ratio x floor, $desktop_peer x sgt-towers, RSS $desktop_rss x floor;" \
    "minimal set: $minimal_ratio x floor, $minimal_peer x sgt-towers, RSS $minimal_rss x floor;" \
    "game - floor $desktop_gap ms and $minimal_gap ms"
echo "CPU a tick $game_tick ms ($tick_ratio x floor)," \
    "only the clock box drawn: $game_tick_only_clock;" \
    "wakeups/s stopped: $before_rate, $faults_rate, $solved_rate"
echo "$page_summary"
