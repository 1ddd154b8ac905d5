# SPDX-License-Identifier: Apache-2.0
# The libFuzzer run over the model files: builds the target mps_fuzz with clang (libFuzzer,
# AddressSanitizer, UndefinedBehaviorSanitizer) in a build of its own in BUILD_DIR, seeds a fresh
# corpus with the shipped model files and fuzzes for SECONDS (MIXTAL_FUZZ_SECONDS overrides),
# splicing in the words of mps.dict.
# Any crash, sanitizer report or round-trip difference fails the test and leaves the input that
# caused it in BUILD_DIR. Without clang's libFuzzer the run is skipped, saying so.

cmake_minimum_required(VERSION 3.25)

if(DEFINED ENV{MIXTAL_FUZZ_SECONDS})
  set(SECONDS "$ENV{MIXTAL_FUZZ_SECONDS}")
endif()

# Runs a command; on failure ends the script with the end of its output. The output is left in
# step_output.
function(run_step name)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(step_output "${out}" PARENT_SCOPE)
  if(NOT status EQUAL 0)
    string(LENGTH "${out}" length)
    if(length GREATER 20000)
      math(EXPR start "${length} - 20000")
      string(SUBSTRING "${out}" ${start} -1 out)
    endif()
    message(FATAL_ERROR "${name} failed (${status}):\n${out}")
  endif()
endfunction()

find_program(CLANGXX NAMES clang++ clang++-14)
file(MAKE_DIRECTORY "${BUILD_DIR}")
set(probe "${BUILD_DIR}/probe.cpp")
file(WRITE "${probe}"
  "#include <cstddef>\n#include <cstdint>\n"
  "extern \"C\" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }\n")
if(CLANGXX)
  execute_process(COMMAND "${CLANGXX}" -fsanitize=fuzzer "${probe}" -o "${BUILD_DIR}/probe"
    RESULT_VARIABLE probed OUTPUT_QUIET ERROR_QUIET)
endif()
if(NOT CLANGXX OR NOT probed EQUAL 0)
  message("clang++ with libFuzzer (Debian clang and libclang-rt-14-dev) is not installed: "
    "the fuzz run is skipped")
  return()
endif()

cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
if(cores GREATER 4)
  set(cores 4)
endif()
set(sanitizers "-fsanitize=address,undefined -fno-sanitize-recover=all")
run_step("configure" ${CMAKE_COMMAND} -S "${SOURCE_DIR}" -B "${BUILD_DIR}/build"
  -D "CMAKE_CXX_COMPILER=${CLANGXX}"
  -D CMAKE_BUILD_TYPE=Debug
  -D "CMAKE_CXX_FLAGS=-O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer-no-link ${sanitizers}"
  -D "CMAKE_EXE_LINKER_FLAGS=${sanitizers}"
  -D MIXTAL_FUZZ=ON
  -D MIXTAL_BUILD_GUI=OFF
  -D MIXTAL_BUILD_BENCH=OFF
  -D MIXTAL_BUILD_TESTS=ON)
run_step("build" ${CMAKE_COMMAND} --build "${BUILD_DIR}/build" --target mps_fuzz -j ${cores})

# A fresh corpus each run, from the model files that ship with the program.
set(corpus "${BUILD_DIR}/corpus")
file(REMOVE_RECURSE "${corpus}")
file(GLOB seeds "${SOURCE_DIR}/data/models/*.MPS" "${SOURCE_DIR}/data/example/groups/*.MPS")
file(COPY ${seeds} DESTINATION "${corpus}")

run_step("fuzzing" ${CMAKE_COMMAND} -E env
  "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
  "${BUILD_DIR}/build/tests/lp/mps_fuzz"
  -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2048 -max_len=20000
  -print_final_stats=1 "-dict=${SOURCE_DIR}/tests/lp/fuzz/mps.dict"
  "-artifact_prefix=${BUILD_DIR}/" "${corpus}")
string(REGEX MATCH "number_of_executed_units: *([0-9]+)" executed "${step_output}")
message("mps_fuzz: ${CMAKE_MATCH_1} inputs in ${SECONDS} seconds without a crash, a sanitizer "
  "report or a round-trip difference")
