# SPDX-License-Identifier: Apache-2.0
cmake_minimum_required(VERSION 3.25)
# Fails when a library includes a header of a layer above it, or when anything outside the
# table store reaches into its private headers. Run as: cmake -DSOURCE_DIR=... -P CheckLayers.cmake
set(allowed_csv csv)
set(allowed_lp lp)
set(allowed_saltout saltout documents lp)
set(allowed_data data csv)
set(allowed_documents documents lp)
set(allowed_workspace workspace documents lp saltout data csv)
set(allowed_ui ui workspace documents lp saltout data csv)

set(faults "")
foreach(layer csv lp saltout data documents workspace ui)
  file(GLOB_RECURSE sources "${SOURCE_DIR}/src/${layer}/*.h" "${SOURCE_DIR}/src/${layer}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[a-z]+/")
    foreach(line IN LISTS includes)
      string(REGEX MATCH "\"([a-z]+)/" _ "${line}")
      set(target "${CMAKE_MATCH_1}")
      if(NOT target IN_LIST allowed_${layer})
        string(APPEND faults "${source}: ${layer} must not include ${line}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

file(GLOB_RECURSE everything "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/src/*.cpp"
     "${SOURCE_DIR}/app/*.h" "${SOURCE_DIR}/app/*.cpp"
     "${SOURCE_DIR}/tests/*.h" "${SOURCE_DIR}/tests/*.cpp"
     "${SOURCE_DIR}/bench/*.h" "${SOURCE_DIR}/bench/*.cpp")
foreach(source IN LISTS everything)
  if(source MATCHES "/src/data/")
    continue()
  endif()
  file(STRINGS "${source}" private_includes REGEX "#[ \t]*include[ \t]+\"data/internal/")
  if(private_includes)
    string(APPEND faults "${source}: the table store's private headers are for src/data only\n")
  endif()
endforeach()

if(faults)
  message(FATAL_ERROR "Layering faults:\n${faults}")
endif()
