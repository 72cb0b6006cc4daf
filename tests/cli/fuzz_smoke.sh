#!/usr/bin/env bash
# Builds the libFuzzer targets (the "fuzz" preset, clang) and runs each for a short while on its
# seed corpus. Skips, saying why, where neither clang++ nor a fuzz build is available.
# usage: fuzz_smoke.sh BIN_DIR SOURCE_DIR
set -u
src="$2"
build="$src/build/fuzz"
targets="fuzz_save_reader fuzz_player_data fuzz_withdraw_config fuzz_withdraw_record fuzz_withdraw_status
         fuzz_puzzle_database fuzz_localization_table fuzz_game_define fuzz_app_configs
         fuzz_layout_file fuzz_png_decode fuzz_wav_check fuzz_save_play"
budget=110         # seconds for the whole script
per_target=10      # seconds of fuzzing each, shortened when the build took long
content_secs=3     # the content readers: files we ship, so a short smoke run each

if [ ! -d "$build" ] && ! command -v clang++ > /dev/null; then
  echo "fuzz_smoke: skipped: no clang++ and no $build"
  exit 0
fi
start=$SECONDS
if [ ! -f "$build/CMakeCache.txt" ]; then
  mkdir -p "$src/build"
  (cd "$src" && cmake --preset fuzz > "$src/build/fuzz-configure.log" 2>&1) \
    || { echo "FAIL: cmake --preset fuzz (see $src/build/fuzz-configure.log)"; exit 1; }
fi
# shellcheck disable=SC2086
if ! cmake --build "$build" --target $targets -j4 > "$build/fuzz-build.log" 2>&1; then
  echo "FAIL: building the fuzz targets"; tail -20 "$build/fuzz-build.log"; exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$build/artifacts"
fail=0
left=$(echo $targets | wc -w)
for t in $targets; do
  remaining=$(( budget - (SECONDS - start) ))
  secs=$(( remaining / left ))
  cap=$per_target
  case "$t" in
    fuzz_puzzle_database|fuzz_localization_table|fuzz_game_define|fuzz_app_configs|fuzz_layout_file|fuzz_png_decode|fuzz_wav_check)
      cap=$content_secs ;;
  esac
  [ "$secs" -gt "$cap" ] && secs=$cap
  [ "$secs" -lt 2 ] && secs=2
  left=$(( left - 1 ))
  dict=()
  case "$t" in fuzz_save_reader|fuzz_save_play) dict=(-dict="$src/fuzz/save_reader.dict") ;; esac
  mkdir -p "$work/$t"
  # New inputs go to the scratch corpus first; the seeds in the tree stay as they are.
  if "$build/bin/$t" -max_total_time="$secs" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
       -artifact_prefix="$build/artifacts/$t-" "${dict[@]}" "$work/$t" "$src/fuzz/corpus/$t" \
       > "$work/$t.log" 2>&1; then
    echo "fuzz_smoke: $t ran ${secs}s: $(grep -o 'cov: [0-9]*' "$work/$t.log" | tail -1)"
  else
    echo "FAIL: $t found a problem (inputs in $build/artifacts/)"; tail -40 "$work/$t.log"; fail=1
  fi
done
exit "$fail"
