#!/usr/bin/env bash
# Kills the client at random moments while it plays a road, and checks after each kill that every settings,
# preference and score file in its data folder reads back whole: the preference store parses as JSON, and each
# settings file (Config/*.yml, *.ini) is made of sections and key=value lines and still holds every section and
# key of the packaged file it was copied from.
#
#   tools/kill_client.sh [ROUNDS] [SCRIPT]
#
# ROUNDS defaults to 100, SCRIPT to the new player's first road. QEV_BUILD names the build folder (default build;
# build-sanitize for the sanitizer build), whose package must be packed first; QEV_KILL_SECONDS is the latest
# moment of a kill (default 30, about the length of the first road). QEV_KILL_SEED repeats a run's moments.
# Exits non-zero at the first file that does not read back, leaving its data folder in place.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
rounds="${1:-100}"
script="$(realpath "${2:-$root/tests/scenarios/online/first_play.play}")"
build="${QEV_BUILD:-$root/build}"
[[ "$build" = /* ]] || build="$root/$build"
latest="${QEV_KILL_SECONDS:-30}"
RANDOM="${QEV_KILL_SEED:-$$}"
drive="$build/bin/qev-drive"
package="$build/package"
[[ -x "$drive" ]] || { echo "kill_client: no $drive; build first" >&2; exit 2; }
[[ -d "$package/Config" ]] || { echo "kill_client: no packed content in $package; pack first" >&2; exit 2; }
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/tools/lsan.supp}"
work="$(mktemp -d "${TMPDIR:-/tmp}/qev-kill.XXXXXX")"
# The road saves its pictures where it runs: here, not in the folder the script was started from.
cd "$work"
pid=
# Stopped by hand, the script takes the game it started down with it.
trap '[[ -n "$pid" ]] && kill -9 "$pid" 2>/dev/null || true' EXIT

check() {
    python3 - "$1" "$package/Config" <<'EOF'
import json, pathlib, sys

data, packaged = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
bad = []

def sections(path):
    """The sections and keys of a settings file, or None when a line is neither."""
    text = path.read_bytes().decode("utf-8")
    if text.startswith("\ufeff"):
        text = text[1:]
    found, section = {}, None
    for line in text.splitlines():
        line = line.strip()
        if not line or line[0] in "#;":
            continue
        if line.startswith("[") and line.endswith("]"):
            section = line[1:-1]
            found.setdefault(section, set())
        elif "=" in line and section is not None:
            found[section].add(line.split("=", 1)[0].strip().upper())
        else:
            return None
    return found

prefs = data / "preferences.json"
if prefs.exists():
    try:
        if not isinstance(json.loads(prefs.read_text("utf-8")), dict):
            bad.append(f"{prefs}: not a JSON object")
    except (ValueError, UnicodeDecodeError) as e:
        bad.append(f"{prefs}: {e}")
for path in sorted((data / "Config").glob("*")):
    if path.suffix not in (".yml", ".ini"):
        continue
    try:
        got = sections(path)
    except UnicodeDecodeError as e:
        bad.append(f"{path}: {e}")
        continue
    if got is None:
        bad.append(f"{path}: a line is neither a section nor key=value")
        continue
    seed = packaged / path.name
    want = sections(seed) if seed.exists() else {}
    for section, keys in (want or {}).items():
        missing = keys - got.get(section, set())
        if section not in got or missing:
            bad.append(f"{path}: lost [{section}] {sorted(missing)}")
for line in bad:
    print(line)
sys.exit(1 if bad else 0)
EOF
}

kills=0
for ((round = 1; round <= rounds; ++round)); do
    data="$work/data"
    rm -rf "$data"
    # A moment from half a second to the latest, in tenths.
    tenths=$((5 + RANDOM % (latest * 10 - 4)))
    "$drive" --app-dir "$package" --data-dir "$data" "$script" >"$work/out.txt" 2>&1 &
    pid=$!
    sleep "$((tenths / 10)).$((tenths % 10))"
    if kill -9 "$pid" 2>/dev/null; then
        kills=$((kills + 1))
        how="killed after $((tenths / 10)).$((tenths % 10)) s"
    else
        how="had ended before $((tenths / 10)).$((tenths % 10)) s"
    fi
    wait "$pid" 2>/dev/null || true
    if ! check "$data"; then
        echo "kill_client: round $round ($how): a file does not read back; the data folder is $data" >&2
        exit 1
    fi
    echo "round $round: $how, files whole"
done
rm -rf "$work"
echo "kill_client: $kills kills in $rounds rounds, every file read back whole"
