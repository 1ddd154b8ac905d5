# SPDX-License-Identifier: Apache-2.0
# The user guide (docs/user-guide.md) and the window pictures it shows. The program carries them
# for its Help menu (src/ui builds them in as resources), and `cmake --install` puts them under
# share/doc/mixtal for reading outside the program.

include(GNUInstallDirs)

set(MIXTAL_GUIDE "${PROJECT_SOURCE_DIR}/docs/user-guide.md")
set(MIXTAL_GUIDE_PICTURES)
foreach(picture
    first-start
    page-formulate
    page-formulate-per-acre
    page-customer
    page-mix-sheet
    page-legal-tag
    page-invoice
    page-file-copy
    cost-panel
    diagnosis-panel
    fluid-panel
    page-edit-lp-activities
    page-edit-lp-restrictions
    page-edit-lp-data
    page-edit-mps
    page-edit-info
    page-edit-items-information
    page-edit-items-grade
    page-edit-items-technical
    page-edit-items-sources
    page-build-group
    page-community
    page-state-tonnage
    page-state-report
    page-show-item-data
    help-user-guide
    help-about)
  list(APPEND MIXTAL_GUIDE_PICTURES "${PROJECT_SOURCE_DIR}/docs/screenshots/${picture}.png")
endforeach()

if(MIXTAL_BUILD_GUI)
  set(MIXTAL_INSTALL_DOCDIR "${CMAKE_INSTALL_DATADIR}/doc/mixtal")
  install(FILES "${MIXTAL_GUIDE}" DESTINATION "${MIXTAL_INSTALL_DOCDIR}")
  install(FILES ${MIXTAL_GUIDE_PICTURES} DESTINATION "${MIXTAL_INSTALL_DOCDIR}/screenshots")
endif()
