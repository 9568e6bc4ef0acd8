#!/usr/bin/env bash
# The long run of random touches: the monkey scenarios (tests/scenarios/online/monkey_*.play, from the login
# window, the lobby city and a dungeon) played in turn with a new seed each, until TOTAL frames of random touches
# have run.
#
#   tools/monkey_long.sh [TOTAL] [PER_RUN] [JOBS]
#
# TOTAL defaults to 200000 frames, PER_RUN to 20000, JOBS (runs at once) to 3. QEV_BUILD names the build folder
# (default build-sanitize, the address and undefined-behaviour build), whose package must be packed first; the
# first seed is QEV_MONKEY_SEED (default 1). A failed run's script, seed and printed actions stay in its folder,
# so `qev-drive --app-dir PACKAGE --data-dir FOLDER/data FOLDER/run.play` plays it again.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
total="${1:-200000}"
per_run="${2:-20000}"
jobs="${3:-3}"
build="${QEV_BUILD:-$root/build-sanitize}"
[[ "$build" = /* ]] || build="$root/$build"
seed="${QEV_MONKEY_SEED:-1}"
drive="$build/bin/qev-drive"
package="$build/package"
[[ -x "$drive" ]] || { echo "monkey_long: no $drive; build first" >&2; exit 2; }
[[ -d "$package/Config" ]] || { echo "monkey_long: no packed content in $package; pack first" >&2; exit 2; }
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/tools/lsan.supp}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
work="$(mktemp -d "${TMPDIR:-/tmp}/qev-monkey.XXXXXX")"
mapfile -t scripts < <(ls "$root"/tests/scenarios/online/monkey_*.play)

# One run: the scenario with its monkey line given this seed and frame count, on a fresh data folder.
play() {
    local n="$1" script="$2" run_seed="$3" frames="$4"
    local dir="$work/run-$n" name
    name="$(basename "$script" .play)"
    mkdir -p "$dir/data"
    [[ -d "${script%.play}.seed" ]] && cp -R "${script%.play}.seed/." "$dir/data/"
    sed "s/^monkey [0-9]* [0-9]*$/monkey $run_seed $frames/" "$script" >"$dir/run.play"
    if "$drive" --app-dir "$package" --data-dir "$dir/data" "$dir/run.play" >"$dir/out.txt" 2>"$dir/err.txt"; then
        echo "run $n: $name, seed $run_seed, $frames frames: clean"
        rm -rf "$dir"
    else
        echo "run $n: $name, seed $run_seed, $frames frames: FAILED ($(tail -1 "$dir/err.txt")); see $dir" >&2
        return 1
    fi
}

runs=$(((total + per_run - 1) / per_run))
failed=0
for ((n = 0; n < runs; ++n)); do
    while (($(jobs -rp | wc -l) >= jobs)); do wait -n || failed=$((failed + 1)); done
    play "$n" "${scripts[n % ${#scripts[@]}]}" "$((seed + n))" "$per_run" &
done
while (($(jobs -rp | wc -l) > 0)); do wait -n || failed=$((failed + 1)); done
echo "monkey_long: $((runs * per_run)) frames of random touches in $runs runs, $failed failed"
((failed == 0)) && rm -rf "$work"
exit $((failed > 0))
