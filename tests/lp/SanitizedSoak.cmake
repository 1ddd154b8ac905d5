# SPDX-License-Identifier: Apache-2.0
# The soak test again under AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer:
# configures a second build of the project in BUILD_DIR with the sanitizers on, builds only the
# soak program and what it links, and runs a shorter session. Any invalid access, undefined
# operation or leak ends the run with the sanitizer's report.

cmake_minimum_required(VERSION 3.25)

cmake_host_system_information(RESULT jobs QUERY NUMBER_OF_LOGICAL_CORES)
set(sanitizers "-fsanitize=address,undefined,float-cast-overflow")

function(run_step name)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    string(LENGTH "${out}" length)
    if(length GREATER 20000)
      math(EXPR start "${length} - 20000")
      string(SUBSTRING "${out}" ${start} -1 out)
    endif()
    message(FATAL_ERROR "${name} failed (${status}):\n${out}")
  endif()
endfunction()

run_step("configure" ${CMAKE_COMMAND} -S "${SOURCE_DIR}" -B "${BUILD_DIR}"
  -D "CMAKE_CXX_COMPILER=${CXX}"
  -D CMAKE_BUILD_TYPE=Debug
  -D "CMAKE_CXX_FLAGS=-O1 -g -fno-omit-frame-pointer -fno-sanitize-recover=all ${sanitizers}"
  -D "CMAKE_EXE_LINKER_FLAGS=${sanitizers}"
  -D MIXTAL_BUILD_GUI=OFF
  -D MIXTAL_BUILD_BENCH=OFF
  -D MIXTAL_BUILD_TESTS=ON
  -D CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST)
run_step("build" ${CMAKE_COMMAND} --build "${BUILD_DIR}" --target lp_soak -j ${jobs})
run_step("sanitized soak" ${CMAKE_COMMAND} -E env
  "MIXTAL_SOAK_EDITS=${EDITS}"
  "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
  "${BUILD_DIR}/tests/lp/lp_soak")
