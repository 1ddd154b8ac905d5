# SPDX-License-Identifier: Apache-2.0
# mixtal-cli blend under a German locale (decimal comma, euro after the number): the invoice's
# quantity, price and total stay apart and keep their cents. The locale is compiled into the
# test's own folder, so that the machine needs only the locale sources, not a generated locale.
#   -D CLI=<mixtal-cli> -D DATA_DIR=<shipped data> -D WORK_DIR=<scratch folder>
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/locales)
execute_process(
  COMMAND localedef -i de_DE -f UTF-8 ${WORK_DIR}/locales/de_DE.UTF-8
  RESULT_VARIABLE made
  ERROR_VARIABLE why)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "cannot compile the de_DE.UTF-8 locale (package locales): ${why}")
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env LOCPATH=${WORK_DIR}/locales LC_ALL=de_DE.UTF-8
    MIXTAL_HOME=${WORK_DIR}/home MIXTAL_DATA_DIR=${DATA_DIR}
    ${CLI} blend --example --group BLEND --grade 10-10-10 --acres 17391.3
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "mixtal-cli blend ended with ${status}: ${err}")
endif()
# Between a number and the euro sign stands a no-break space (two bytes of UTF-8).
foreach(line
    "\nUrea +[0-9]+,[0-9][0-9][0-9][0-9] 662,50..€/ton +[0-9.]+,[0-9][0-9]..€\n"
    "\nTotal +17391,30 [0-9]+,[0-9][0-9]..€/ton +[0-9.]+,[0-9][0-9]..€\n"
    "Price [0-9]+,[0-9][0-9]..€  Total [0-9.]+,[0-9][0-9]..€  Cost [0-9]+,[0-9][0-9]..€")
  if(NOT out MATCHES "${line}")
    message(FATAL_ERROR "no line matching '${line}' in:\n${out}")
  endif()
endforeach()
if(out MATCHES "INF|NAN|\\$")
  message(FATAL_ERROR "a figure not in the euro format of the locale:\n${out}")
endif()
