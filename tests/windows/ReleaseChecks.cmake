# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What we hand out to Windows users, tried under Wine: the zip, the installer
# and the source tarball made once (scripts/package-windows.sh) as a fixture,
# then the resources Windows reads from the executables, the zip and the
# installer used as a user would, and the window's captions drawn by Qt's
# real Windows platform with and without Wine's own fonts. Making the release
# builds the program again in Release, so it runs alone. Each check under
# Wine makes its own prefix and Xvfb display.
find_program(ORVEX_BASH bash REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(ORVEX_RELEASE_DIR ${CMAKE_BINARY_DIR}/release)
set(ORVEX_RELEASE_NAME orvex-settings-${PROJECT_VERSION})
set(ORVEX_SCRIPTS ${PROJECT_SOURCE_DIR}/scripts)

add_test(NAME windows.release.make
  COMMAND ${CMAKE_COMMAND} -E env ORVEX_PACKAGE_DIR=${ORVEX_RELEASE_DIR}
          ORVEX_PACKAGE_BUILD_DIR=${CMAKE_BINARY_DIR}/release-build
          ${ORVEX_BASH} ${ORVEX_SCRIPTS}/package-windows.sh)
set_tests_properties(windows.release.make PROPERTIES
  FIXTURES_SETUP windows-release LABELS "windows;release" RUN_SERIAL ON TIMEOUT 1800)

add_test(NAME windows.release.resources
  COMMAND ${ORVEX_BASH} ${ORVEX_SCRIPTS}/check-windows-resources.sh
          ${ORVEX_RELEASE_DIR}/${ORVEX_RELEASE_NAME}-windows-x86_64.zip
          ${ORVEX_RELEASE_DIR}/${ORVEX_RELEASE_NAME}-setup-x86_64.exe)
set_tests_properties(windows.release.resources PROPERTIES
  FIXTURES_REQUIRED windows-release LABELS "windows;release")

foreach(kind zip setup)
  if(kind STREQUAL zip)
    set(file ${ORVEX_RELEASE_DIR}/${ORVEX_RELEASE_NAME}-windows-x86_64.zip)
  else()
    set(file ${ORVEX_RELEASE_DIR}/${ORVEX_RELEASE_NAME}-setup-x86_64.exe)
  endif()
  add_test(NAME windows.release.${kind}
    COMMAND ${ORVEX_BASH} ${ORVEX_SCRIPTS}/test-windows-package.sh ${kind} ${file} ${CMAKE_BINARY_DIR}
            ${CMAKE_BINARY_DIR}/screenshots)
  set_tests_properties(windows.release.${kind} PROPERTIES
    FIXTURES_REQUIRED windows-release LABELS "windows;release;wine" TIMEOUT 600)
endforeach()

add_test(NAME windows.captions
  COMMAND ${ORVEX_BASH} ${ORVEX_SCRIPTS}/test-windows-fonts.sh $<TARGET_FILE:orvex_ui_tests>)
set_tests_properties(windows.captions PROPERTIES
  LABELS "windows;wine" TIMEOUT 900)
