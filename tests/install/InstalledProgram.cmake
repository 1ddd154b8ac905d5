# SPDX-License-Identifier: Apache-2.0
# Installs the build into a staging folder and runs the installed command-line program from
# there. The source tree stays where it is, so the program must prefer the data installed beside
# it: a group file put only into the installed example data proves which copy a first start read.

cmake_minimum_required(VERSION 3.25)

set(stage "${WORK_DIR}/stage")
set(home "${WORK_DIR}/home")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${home}")
set(root "${stage}${PREFIX}")
set(cli "${root}/${BINDIR}/mixtal-cli")
set(shipped "${root}/${DATADIR}/mixtal")

function(run_checked name)
  execute_process(COMMAND ${ARGN}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${name} failed (${status}):\n${out}\n${err}")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()

function(expect_in name text pattern)
  if(NOT text MATCHES "${pattern}")
    message(FATAL_ERROR "${name}: expected output matching '${pattern}', got:\n${text}")
  endif()
endfunction()

# The installed program, started with nothing pointing it at any data folder.
function(run_installed name)
  run_checked("${name}" ${CMAKE_COMMAND} -E env --unset=MIXTAL_DATA_DIR
    "MIXTAL_HOME=${home}" "${cli}" ${ARGN})
  set(output "${output}" PARENT_SCOPE)
endfunction()

run_checked("cmake --install" ${CMAKE_COMMAND} -E env "DESTDIR=${stage}"
  ${CMAKE_COMMAND} --install "${BUILD_DIR}")

set(expected_files
  "${cli}"
  "${shipped}/catalogue/Units.csv"
  "${shipped}/catalogue/Fert.csv"
  "${shipped}/catalogue/Tag.csv"
  "${shipped}/catalogue/ZIPCODES.csv"
  "${shipped}/example/Item.csv"
  "${shipped}/models/BLEND.MPS")
if(WITH_GUI)
  list(APPEND expected_files
    "${root}/${BINDIR}/mixtal"
    "${root}/${DATADIR}/applications/mixtal.desktop"
    "${root}/${DATADIR}/icons/hicolor/scalable/apps/mixtal.svg"
    "${root}/${DATADIR}/icons/hicolor/48x48/apps/mixtal.png"
    "${root}/${DATADIR}/icons/hicolor/256x256/apps/mixtal.png")
endif()
foreach(file IN LISTS expected_files)
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

if(WITH_GUI AND DESKTOP_FILE_VALIDATE)
  run_checked("desktop-file-validate" "${DESKTOP_FILE_VALIDATE}"
    "${root}/${DATADIR}/applications/mixtal.desktop")
endif()

# A group only the installed copy holds.
file(COPY_FILE "${shipped}/models/BLEND.MPS" "${shipped}/example/INSTALLED.MPS")

run_installed("mixtal-cli paths" paths)
expect_in("mixtal-cli paths" "${output}"
  "AppPath +${home}/TarvSoftware/Mixtal/Community/")
foreach(table Units.cds Fert.cds Tag.cds ZIPCODES.CDS)
  if(NOT EXISTS "${home}/TarvSoftware/Mixtal/Community/${table}")
    message(FATAL_ERROR "the first start did not install ${table}")
  endif()
endforeach()

run_installed("mixtal-cli blend (installed group)"
  blend --example --group INSTALLED --grade 10-10-10)
expect_in("mixtal-cli blend" "${output}" "---- Legal Tag ----\n +\n +Brand Name\n +10-10-10\n")

# The example groups that ship with the program, when this source tree has them.
foreach(group_file "${shipped}/example/groups/BLEND.MPS" "${shipped}/example/BLEND.MPS")
  if(EXISTS "${group_file}")
    run_installed("mixtal-cli blend (shipped group)"
      blend --example --group BLEND --grade 10-10-10)
    expect_in("mixtal-cli blend" "${output}" "---- Legal Tag ----\n +\n +Brand Name\n +10-10-10\n")
    break()
  endif()
endforeach()

run_installed("mixtal-cli solve" solve "${shipped}/models/BLEND.MPS" --json)
expect_in("mixtal-cli solve" "${output}" "^{\"status\": *\"optimal\"")
