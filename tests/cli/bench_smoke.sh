#!/usr/bin/env bash
# The benchmark programs start and print their figures (one short pass each; the figures
# themselves come from scripts/bench, never from a test).
set -euo pipefail
BIN="$1"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER=dummy
fail() { echo "FAIL: $*"; exit 1; }
skip() { echo "skipped: $*"; }

out="$("$BIN/bench_database_load_bench" --benchmark_min_time=0.001 2>&1)" || fail "database load bench: $out"
grep -q BM_JsonTreeOfTheSameFile <<<"$out" || fail "database load bench lacks its baseline"
out="$("$BIN/bench_json_load_bench" --benchmark_min_time=0.001 --benchmark_filter='/10000$' 2>&1)" || fail "json load bench: $out"
grep -q BM_JsonTreeOfTheSameText/Layout <<<"$out" || fail "json load bench lacks its baseline"
out="$("$BIN/bench_layout_read_bench" --benchmark_min_time=0.001 2>&1)" || fail "layout read bench: $out"
grep -q BM_ReadEveryPageTwiceParsingEachTime <<<"$out" || fail "layout read bench lacks its baseline"
out="$("$BIN/bench_save_file_bench" --benchmark_min_time=0.001 --benchmark_filter='Disk|Plain' 2>&1)" || fail "save bench: $out"
grep -q BM_PlainWriteFlushRename <<<"$out" || fail "save bench lacks its baseline"
if [ -x "$BIN/bench_bare_loop" ]; then
    out="$("$BIN/bench_bare_loop" --frames 3 2>&1)" || fail "bare loop: $out"
    grep -q "first frame drawn" <<<"$out" || fail "bare loop printed no first frame"
    out="$("$BIN/bench_drawn_frame" --rounds 1 --seconds 0.05 2>&1)" || fail "drawn frame: $out"
    grep -q "drawn frame: .* bare loop .* ratio" <<<"$out" || fail "drawn frame bench printed no ratio: $out"
    shots="$(mktemp -d)"
    trap 'rm -rf "$shots"' EXIT
    out="$("$BIN/bench_drawn_frame" --screenshots "$shots" 2>&1)" || fail "drawn frame screenshots: $out"
    for f in main_page_level board14_pouring board14_rest; do
        [ -s "$shots/$f.png" ] || fail "drawn frame bench wrote no $f.png"
    done
else
    skip "no window build"
fi
echo PASS
