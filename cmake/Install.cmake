# SPDX-License-Identifier: Apache-2.0
# What `cmake --install` puts in place besides the programs (their install() rules stay with
# their targets in app/): the shipped data, the desktop entry and the icon. Paths follow
# GNUInstallDirs, so packagers move them with the usual CMAKE_INSTALL_* variables.

include(GNUInstallDirs)

# The shipped data folder of an installation, relative to the prefix and in full, and as the
# running program finds it from its own folder (so a staged or moved installation finds its own
# copy). src/data compiles these in.
set(MIXTAL_INSTALL_DATADIR "${CMAKE_INSTALL_DATADIR}/mixtal")
set(MIXTAL_INSTALLED_DATA_DIR "${CMAKE_INSTALL_FULL_DATADIR}/mixtal")
file(RELATIVE_PATH MIXTAL_DATA_DIR_FROM_BINDIR
  "${CMAKE_INSTALL_FULL_BINDIR}" "${MIXTAL_INSTALLED_DATA_DIR}")

set(MIXTAL_PACKAGING_DIR "${CMAKE_CURRENT_LIST_DIR}/../packaging")

# catalogue/ and example/ are what a first start installs into a new data folder (example/ with
# its groups/ folder of model files); models/ are sample model files for `mixtal-cli solve`.
foreach(shipped catalogue example models)
  if(EXISTS "${MIXTAL_SOURCE_DATA_DIR}/${shipped}")
    install(DIRECTORY "${MIXTAL_SOURCE_DATA_DIR}/${shipped}"
      DESTINATION "${MIXTAL_INSTALL_DATADIR}")
  endif()
endforeach()

# The desktop entry starts the window program, so it comes with it.
if(MIXTAL_BUILD_GUI)
  install(FILES "${MIXTAL_PACKAGING_DIR}/mixtal.desktop"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
  install(FILES "${MIXTAL_PACKAGING_DIR}/icons/mixtal.svg"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
  foreach(size 16 24 32 48 64 128 256)
    install(FILES "${MIXTAL_PACKAGING_DIR}/icons/png/mixtal-${size}.png"
      DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
      RENAME mixtal.png)
  endforeach()
endif()
