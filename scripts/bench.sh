#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Builds the project in Release and runs every benchmark program under bench/ in one run, then
# prints Markdown tables for the README: each benchmark's figure beside its target, the solver
# beside GLPK's primal and dual simplex and CLP's dual simplex, and the whole-process time of
# `mixtal-cli solve --json` against the plain solve.
# Arguments are passed to every benchmark program (e.g. --benchmark_repetitions=5; the median
# is then reported). MIXTAL_BENCH_CPUS (a taskset list such as "3") pins every program to those
# processors; MIXTAL_BENCH_CLI_RUNS sets the runs per whole-process figure (default 21, median
# shown); MIXTAL_BENCH_JOBS the build's parallel jobs (default: every processor).
# Exit status 1 when a program fails or a target is missed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${MIXTAL_BENCH_BUILD_DIR:-$root/build-release}"
jobs="${MIXTAL_BENCH_JOBS:-$(nproc)}"
cli_runs="${MIXTAL_BENCH_CLI_RUNS:-21}"
pin=()
if [[ -n "${MIXTAL_BENCH_CPUS:-}" ]]; then
  pin=(taskset -c "$MIXTAL_BENCH_CPUS")
fi

# Targets by benchmark: an extended regular expression on the run name, " => ", then the target,
# either "< N unit" (real time per iteration) or ">= Rx PEER" (PEER's time over ours on the same
# models, PEER one of GlpkPrimal, GlpkDual, ClpDual). The first matching line counts.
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
^Solve/Mixtal/(20x8|50x15|200x25)/ => >= 2x GlpkDual
^Solve/Mixtal/(1000x40|1999x40)/ => >= 1x ClpDual
^Warm/Mixtal/(200x25|1000x40)/ => >= 2x GlpkDual
^ReadSolve/Mixtal/ => >= 4x GlpkPrimal
^CostPanel/Mixtal/ => < 2 ms
'
# The whole-process time of `mixtal-cli solve --json` over that of `mixtal-cli solve` on the
# same model file.
cli_target=1.2
peers=(GlpkPrimal GlpkDual ClpDual)

cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DMIXTAL_BUILD_TESTS=OFF \
  -DMIXTAL_BUILD_BENCH=ON >/dev/null
cmake --build "$build_dir" -j "$jobs"

mapfile -t programs < <(find "$build_dir/bench" -mindepth 2 -maxdepth 2 -type f -executable \
  -name '*_bench' | sort)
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
  if ! "${pin[@]}" "$program" --benchmark_out="$results/$name.json" --benchmark_out_format=json "$@"; then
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

# Judges a run against its target: `judged` gets its figure ("12.3 us"), `ratio` the peer's
# time over ours ("2.41x GlpkDual", or empty), and a miss is added to `missed`. Returns 1 on a
# miss.
judge() {
  local run="$1" target="$2" ours="${time_ns[$1]}"
  judged="$(figure_of "$ours")"
  ratio=""
  if [[ "$target" == ">="* ]]; then
    local want peer reference
    read -r _ want peer <<<"$target"
    want="${want%x}"
    reference="${run/\/Mixtal\//\/$peer\/}"
    if [[ -z "${time_ns[$reference]:-}" ]]; then
      missed+=("$run (no $peer figure)")
      return 1
    fi
    ratio="$(awk -v p="${time_ns[$reference]}" -v m="$ours" 'BEGIN { printf "%.2f", p / m }')"
    if ! awk -v r="$ratio" -v w="$want" 'BEGIN { exit !(r >= w) }'; then
      ratio="${ratio}x $peer"
      missed+=("$run")
      return 1
    fi
    ratio="${ratio}x $peer"
  elif [[ "$target" == "<"* ]]; then
    local limit limit_unit
    read -r _ limit limit_unit <<<"$target"
    if ! awk -v t="$ours" -v l="$(nanoseconds "$limit" "$limit_unit")" 'BEGIN { exit !(t < l) }'; then
      missed+=("$run")
      return 1
    fi
  fi
  return 0
}

shown_name() {
  sed -E 's#/(manual_time|iterations:[0-9]+)##g' <<<"$1"
}

echo
echo "Measured $(date -u +%Y-%m-%d) on $(grep -m1 'model name' /proc/cpuinfo | sed 's/.*: //')" \
  "($jobs threads, load average $(cut -d' ' -f1-3 /proc/loadavg)), Release build," \
  "one run of every program under bench/${pin:+, pinned with taskset -c $MIXTAL_BENCH_CPUS}."
echo
echo "| Benchmark | Figure | Target |"
echo "|---|---|---|"
for line in "${lines[@]}"; do
  read -r run time unit <<<"$line"
  [[ "$run" =~ ^[A-Za-z]+/(Mixtal|GlpkPrimal|GlpkDual|ClpDual)/ ]] && continue
  target="$(target_of "$run")"
  if [[ "$time" == error ]]; then
    figure="error"
    [[ -n "$target" ]] && missed+=("$run (error)")
  else
    note=""
    judge "$run" "$target" || note=": **missed**"
    figure="$judged${ratio:+, $ratio}$note"
  fi
  echo "| $(shown_name "$run") | $figure | ${target:--} |"
done

# The solver beside its peers: one row per family, size and kind.
echo
echo "| Benchmark | Mixtal | GLPK primal | GLPK dual | CLP dual | Target | Mixtal against it |"
echo "|---|---|---|---|---|---|---|"
for line in "${lines[@]}"; do
  read -r run time unit <<<"$line"
  [[ "$run" =~ ^[A-Za-z]+/Mixtal/ ]] || continue
  target="$(target_of "$run")"
  row="| $(shown_name "${run/\/Mixtal\//\/}")"
  if [[ "$time" == error ]]; then
    row="$row | error"
    [[ -n "$target" ]] && missed+=("$run (error)")
  else
    row="$row | $(figure_of "${time_ns[$run]}")"
  fi
  for peer in "${peers[@]}"; do
    reference="${run/\/Mixtal\//\/$peer\/}"
    row="$row | $([[ -n "${time_ns[$reference]:-}" ]] && figure_of "${time_ns[$reference]}" || echo -)"
  done
  verdict="-"
  if [[ -n "$target" && "$time" != error ]]; then
    if judge "$run" "$target"; then
      verdict="${ratio:-met}"
    else
      verdict="${ratio:-$judged}: **missed**"
    fi
  fi
  echo "$row | ${target:--} | $verdict |"
done

# Whole-process time of the command-line solve, plain and with the cost analysis of --json, on
# the first model of each size and kind.
cli="$build_dir/app/cli/mixtal-cli"
writer="$build_dir/bench/lp/lp_bench_models"
if [[ -x "$cli" && -x "$writer" ]] && command -v hyperfine >/dev/null; then
  models="$results/models"
  echo
  echo "Whole process, median of $cli_runs runs each (hyperfine), \`mixtal-cli solve MODEL\`" \
    "against \`mixtal-cli solve --json MODEL\`:"
  echo
  echo "| Model | solve | solve --json | Ratio | Target |"
  echo "|---|---|---|---|---|"
  declare -A seen_size
  while read -r label file; do
    [[ -n "${seen_size[$label]:-}" ]] && continue
    seen_size[$label]=1
    hyperfine --style none --warmup 3 --runs "$cli_runs" -N \
      --export-json "$results/cli.json" \
      "${pin[*]} $cli solve $file" "${pin[*]} $cli solve --json $file" >/dev/null
    mapfile -t medians < <(grep '"median"' "$results/cli.json" | sed -E 's/.*: *([0-9.eE+-]+).*/\1/')
    plain_ns="$(awk -v s="${medians[0]}" 'BEGIN { print s * 1e9 }')"
    json_ns="$(awk -v s="${medians[1]}" 'BEGIN { print s * 1e9 }')"
    ratio="$(awk -v j="$json_ns" -v p="$plain_ns" 'BEGIN { printf "%.2f", j / p }')"
    verdict="<= ${cli_target}x"
    if ! awk -v r="$ratio" -v w="$cli_target" 'BEGIN { exit !(r <= w) }'; then
      verdict="$verdict: **missed**"
      missed+=("mixtal-cli solve --json $label")
    fi
    echo "| $label | $(figure_of "$plain_ns") | $(figure_of "$json_ns") | ${ratio}x | $verdict |"
  done < <("$writer" "$models")
else
  echo
  echo "Whole-process figures left out: they need hyperfine, mixtal-cli and lp_bench_models"
fi

echo
if ((${#missed[@]})); then
  echo "Targets missed: ${missed[*]}"
  status=1
else
  echo "Every target met."
fi
exit "$status"
