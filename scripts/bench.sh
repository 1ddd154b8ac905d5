#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Builds the project in Release and runs every benchmark program under bench/ in one run, then
# prints each benchmark's figure beside its target, as a Markdown table for the README.
# Arguments are passed to every benchmark program (e.g. --benchmark_repetitions=5; the median
# is then reported). Exit status 1 when a program fails or a target is missed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${MIXTAL_BENCH_BUILD_DIR:-$root/build-release}"
jobs="$(nproc)"

# Targets by benchmark: an extended regular expression on the run name, " => ", then the target,
# either "< N unit" (real time per iteration) or ">= Rx GLPK" (GLPK's time over ours on the same
# model). The first matching line counts.
targets='
^BM_OpenEveryTableAtStart(/|$) => < 150 ms
^BM_LocateZipCode(/|$) => < 2 ms
^BM_ZipCodeStateFilter => < 2 ms
^BM_FertFilterChange(/|$) => < 1 ms
^BM_RequestEdit(/|$) => < 2 ms
^BM_StartToWindowShown(/|$) => < 400 ms
^BM_ImportWholeCatalogue(/|$) => < 200 ms
^BM_BuildGroupFrom150Items(/|$) => < 200 ms
^BM_TicketHistoryOpen(/|$) => < 100 ms
^BM_TicketHistoryFilter(/|$) => < 100 ms
^BM_QuarterTonnageBuild(/|$) => < 1000 ms
^(Read)?SolveMixtal/(materials:)?([1-9]|[1-9][0-9]|1[0-9][0-9]|200)/ => >= 3x GLPK
^(Read)?SolveMixtal/ => >= 1x GLPK
'

cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DMIXTAL_BUILD_TESTS=OFF \
  -DMIXTAL_BUILD_BENCH=ON >/dev/null
cmake --build "$build_dir" -j "$jobs"

mapfile -t programs < <(find "$build_dir/bench" -mindepth 2 -maxdepth 2 -type f -executable | sort)
if ((${#programs[@]} == 0)); then
  echo "No benchmark programs found under $build_dir/bench" >&2
  exit 1
fi

results="$(mktemp -d)"
trap 'rm -rf "$results"' EXIT
# Programs that open windows draw them off screen.
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
status=0
for program in "${programs[@]}"; do
  name="$(basename "$program")"
  echo "== $name"
  if ! "$program" --benchmark_out="$results/$name.json" --benchmark_out_format=json "$@"; then
    echo "$name failed" >&2
    status=1
  fi
done

# One line per benchmark: run name, real time, unit (the median when repetitions were asked for,
# "error" when the benchmark reported one).
figures() {
  awk '
    function value(line) {
      sub(/^[^:]*: */, "", line); sub(/,$/, "", line); gsub(/"/, "", line); return line
    }
    /"run_name":/ { run = value($0) }
    /"run_type":/ { type = value($0); aggregate = "" }
    /"aggregate_name":/ { aggregate = value($0) }
    /"error_occurred": true/ { failed[run] = 1 }
    /"real_time":/ { time = value($0) }
    /"time_unit":/ {
      if (type == "iteration" && !(run in median)) { seen[run] = time " " value($0) }
      if (type == "aggregate" && aggregate == "median") { median[run] = 1; seen[run] = time " " value($0) }
      if (!(run in order)) { order[run] = ++count; names[count] = run }
    }
    END {
      for (i = 1; i <= count; ++i) {
        run = names[i]
        print run, (run in failed) ? "error -" : seen[run]
      }
    }' "$@"
}

nanoseconds() {
  case "$2" in
    ns) echo "$1" ;;
    us) awk -v t="$1" 'BEGIN { print t * 1e3 }' ;;
    ms) awk -v t="$1" 'BEGIN { print t * 1e6 }' ;;
    s) awk -v t="$1" 'BEGIN { print t * 1e9 }' ;;
  esac
}

# A time in ns as a figure of three significant digits in a unit that keeps it below 1000.
figure_of() {
  awk -v t="$1" 'BEGIN {
    split("ns us ms s", units, " ")
    u = 1
    while (t >= 1000 && u < 4) { t /= 1000; ++u }
    printf (t >= 100 ? "%.0f %s" : (t >= 10 ? "%.1f %s" : "%.2f %s")), t, units[u]
  }'
}

target_of() {
  local run="$1" line
  while IFS= read -r line; do
    [[ -z "$line" ]] && continue
    if [[ "$run" =~ ${line%% => *} ]]; then
      echo "${line#* => }"
      return
    fi
  done <<<"$targets"
}

declare -A time_ns
mapfile -t lines < <(figures "$results"/*.json)
for line in "${lines[@]}"; do
  read -r run time unit <<<"$line"
  [[ "$time" != error ]] && time_ns[$run]="$(nanoseconds "$time" "$unit")"
done

missed=()
echo
echo "Measured $(date -u +%Y-%m-%d) on $(grep -m1 'model name' /proc/cpuinfo | sed 's/.*: //')" \
  "($jobs threads), Release build, one run of every program under bench/."
echo
echo "| Benchmark | Figure | Target |"
echo "|---|---|---|"
for line in "${lines[@]}"; do
  read -r run time unit <<<"$line"
  target="$(target_of "$run")"
  if [[ "$time" == error ]]; then
    figure="error"
    [[ -n "$target" ]] && missed+=("$run (error)")
  else
    ours="${time_ns[$run]}"
    figure="$(figure_of "$ours")"
    if [[ "$target" == ">="* ]]; then
      reference="${run/Mixtal/Glpk}"
      want="$(sed -E 's/^>= ([0-9.]+)x.*/\1/' <<<"$target")"
      if [[ -n "${time_ns[$reference]:-}" ]]; then
        ratio="$(awk -v g="${time_ns[$reference]}" -v m="$ours" 'BEGIN { printf "%.1f", g / m }')"
        figure="$figure ($ratio x GLPK)"
        awk -v r="$ratio" -v w="$want" 'BEGIN { exit !(r >= w) }' || missed+=("$run")
      else
        missed+=("$run (no GLPK figure)")
      fi
    elif [[ "$target" == "<"* ]]; then
      read -r _ limit limit_unit <<<"$target"
      awk -v t="$ours" -v l="$(nanoseconds "$limit" "$limit_unit")" 'BEGIN { exit !(t < l) }' ||
        missed+=("$run")
    fi
  fi
  shown="$(sed -E 's#/(manual_time|iterations:[0-9]+)##g' <<<"$run")"
  echo "| $shown | $figure | ${target:--} |"
done
echo
if ((${#missed[@]})); then
  echo "Targets missed: ${missed[*]}"
  status=1
else
  echo "Every target met."
fi
exit "$status"
