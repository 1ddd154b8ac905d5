# SPDX-License-Identifier: Apache-2.0
# The user guide and the window pictures it shows. The guide is the README's "Using Mixtal"
# section, written out as docs/user-guide.md in the build folder whenever the README changes, so
# that there is one text to keep current. The program carries guide and pictures for its Help
# menu (src/ui builds them in as resources), and `cmake --install` puts them under
# share/doc/mixtal for reading outside the program.

include(GNUInstallDirs)

set(MIXTAL_README "${PROJECT_SOURCE_DIR}/README.md")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${MIXTAL_README}")
file(READ "${MIXTAL_README}" readme)
set(guide_start "## Using Mixtal\n")
string(FIND "${readme}" "${guide_start}" start)
if(start EQUAL -1)
  message(FATAL_ERROR "README.md has no \"## Using Mixtal\" section for the user guide")
endif()
string(LENGTH "${guide_start}" skip)
math(EXPR start "${start} + ${skip}")
string(SUBSTRING "${readme}" ${start} -1 guide)
# The guide ends where the next section of the same level begins.
string(FIND "${guide}" "\n## " end)
if(NOT end EQUAL -1)
  string(SUBSTRING "${guide}" 0 ${end} guide)
endif()
# The README links its pictures from the repository root; the guide lies beside them in docs/.
string(REPLACE "](docs/screenshots/" "](screenshots/" guide "${guide}")
set(MIXTAL_GUIDE "${PROJECT_BINARY_DIR}/docs/user-guide.md")
# Written through a copy that only replaces the guide when its text changed: the program's
# resources are not rebuilt for nothing.
file(WRITE "${PROJECT_BINARY_DIR}/docs/user-guide.md.new" "# Mixtal User Guide\n${guide}")
configure_file("${PROJECT_BINARY_DIR}/docs/user-guide.md.new" "${MIXTAL_GUIDE}" COPYONLY)
# Every picture of the window: the guide shows some inline and links the others.
file(GLOB MIXTAL_GUIDE_PICTURES CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/docs/screenshots/*.png")

if(MIXTAL_BUILD_GUI)
  set(MIXTAL_INSTALL_DOCDIR "${CMAKE_INSTALL_DATADIR}/doc/mixtal")
  install(FILES "${MIXTAL_GUIDE}" DESTINATION "${MIXTAL_INSTALL_DOCDIR}")
  install(FILES ${MIXTAL_GUIDE_PICTURES} DESTINATION "${MIXTAL_INSTALL_DOCDIR}/screenshots")
endif()
