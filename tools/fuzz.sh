#!/usr/bin/env bash
# Builds the libFuzzer targets with clang++ in a build dir of their own and runs each for a while.
#   tools/fuzz.sh            20 seconds per target (the default)
#   tools/fuzz.sh 600        a long run: 10 minutes per target
#   tools/fuzz.sh 60 TableLoaderFuzz   one target only
# Seeds come from tests/fuzz/corpus/<target>/ and are only read; what the fuzzer learns goes to
# <build>/corpus/<target>/ and crashing inputs to <build>/artifacts/. Exits non-zero on any finding.
# Environment: STALL_FUZZ_BUILD (default build/fuzz), STALL_FUZZ_CXX (default clang++),
# STALL_FUZZ_OPT (default -O1; ctest's short run uses -O0, which builds faster), JOBS.
set -euo pipefail

seconds="${1:-20}"
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(FormatFuzz RichTextFuzz TableLoaderFuzz NumberConversionFuzz ScriptFuzz)
case "$seconds" in
  ''|*[!0-9]*) echo "usage: tools/fuzz.sh [seconds per target] [target...]" >&2; exit 2 ;;
esac

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${STALL_FUZZ_BUILD:-$repo/build/fuzz}"
cxx="${STALL_FUZZ_CXX:-clang++}"
opt="${STALL_FUZZ_OPT:--O1}"
jobs="${JOBS:-$(nproc)}"

if ! command -v "$cxx" >/dev/null; then
  echo "fuzz: $cxx not found; run scripts/setup" >&2
  exit 1
fi

# SDL and the benchmarks are not needed; the sanitizers abort on the first error.
# ScriptFuzz plays the whole game per input, so it needs the game libraries (the longest part of the build).
cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_CXX_FLAGS="$opt" -DSTALL_SANITIZE=ON -DSTALL_FUZZ=ON -DSTALL_SDL=OFF -DSTALL_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target "${targets[@]}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

mkdir -p "$build/artifacts" "$build/logs"
failed=()
for target in "${targets[@]}"; do
  seeds="$repo/tests/fuzz/corpus/$target"
  learned="$build/corpus/$target"
  log="$build/logs/$target.log"
  mkdir -p "$learned"
  echo "fuzz: $target for ${seconds}s"
  if "$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -max_len=16384 -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" \
      "$learned" "$seeds" >"$log" 2>&1; then
    grep -E '^stat::number_of_executed_units|^#[0-9]+.*DONE' "$log" | sed "s/^/  /" || true
  else
    failed+=("$target")
    echo "fuzz: $target FAILED; log $log, input under $build/artifacts/" >&2
    # The report from its first line: the error, the stack and the input's file name.
    awk '/ERROR|runtime error|deadly signal/ { shown = 1 } shown' "$log" | head -50 >&2 || true
    grep -E '^(artifact_prefix|Test unit written)' "$log" >&2 || true
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz: findings in ${failed[*]}" >&2
  exit 1
fi
echo "fuzz: no finding in ${targets[*]}"
