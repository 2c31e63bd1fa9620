# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The program as a desktop installs it: its identity, its icon drawn from the
# window's own drawings, the install rules and the Debian package.
include(GNUInstallDirs)

# One reverse-DNS id names the desktop entry, the icon, the AppStream file and
# the desktop file name the window announces.
set(ORVEX_APPLICATION_ID "org.example.OrvexSettings")

# The installed data folder, relative to the program, so a copied prefix
# (/usr, /usr/local, /opt/...) finds its own.
file(RELATIVE_PATH ORVEX_DATA_FROM_PROGRAM ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/orvex-settings)
target_compile_definitions(orvex-settings PRIVATE
  ORVEX_APPLICATION_ID="${ORVEX_APPLICATION_ID}"
  ORVEX_VERSION="${PROJECT_VERSION}"
  ORVEX_DATA_FROM_PROGRAM="${ORVEX_DATA_FROM_PROGRAM}")

install(TARGETS orvex-settings orvexctl RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The drive helper, which the programs find at ../libexec/orvex-settings from
# their own folder (platform/posix/DriveHelper.h): the relative path is the
# same for every prefix.
if(TARGET orvex-drive)
  install(TARGETS orvex-drive RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/orvex-settings)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/data/station_fm2.csv DESTINATION ${CMAKE_INSTALL_DATADIR}/orvex-settings)

if(NOT UNIX OR CMAKE_CROSSCOMPILING)
  return()
endif()

# --- Desktop files ------------------------------------------------------------
set(ORVEX_DESKTOP_DIR ${CMAKE_BINARY_DIR}/desktop)
configure_file(${PROJECT_SOURCE_DIR}/data/linux/orvex-settings.desktop.in
               ${ORVEX_DESKTOP_DIR}/${ORVEX_APPLICATION_ID}.desktop @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/data/linux/orvex-settings.metainfo.xml.in
               ${ORVEX_DESKTOP_DIR}/${ORVEX_APPLICATION_ID}.metainfo.xml @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/data/linux/orvex-settings.1.in ${ORVEX_DESKTOP_DIR}/orvex-settings.1 @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/data/linux/orvexctl.1.in ${ORVEX_DESKTOP_DIR}/orvexctl.1.template @ONLY)
# orvexctl's commands and keys in its manual page and its completion come
# from its command table and the binding table.
add_custom_command(OUTPUT ${ORVEX_DESKTOP_DIR}/orvexctl.1
  COMMAND orvexctl-docs manual ${ORVEX_DESKTOP_DIR}/orvexctl.1.template ${ORVEX_DESKTOP_DIR}/orvexctl.1
  DEPENDS orvexctl-docs ${ORVEX_DESKTOP_DIR}/orvexctl.1.template
  COMMENT "Writing orvexctl's manual page")
# The JSON schema's keys, values and their count come from the binding table.
add_custom_command(OUTPUT ${ORVEX_DESKTOP_DIR}/orvexctl-json.schema.json
  COMMAND orvexctl-docs schema ${PROJECT_SOURCE_DIR}/docs/orvexctl-json.schema.json
          ${ORVEX_DESKTOP_DIR}/orvexctl-json.schema.json
  DEPENDS orvexctl-docs ${PROJECT_SOURCE_DIR}/docs/orvexctl-json.schema.json
  COMMENT "Writing orvexctl's JSON schema")
add_custom_command(OUTPUT ${ORVEX_DESKTOP_DIR}/orvexctl.bash-completion
  COMMAND orvexctl-docs completion ${ORVEX_DESKTOP_DIR}/orvexctl.bash-completion
  DEPENDS orvexctl-docs
  COMMENT "Writing orvexctl's bash completion")

# The icon theme folder: every PNG size and the SVG, written by a small tool
# from the drawings the window uses.
add_executable(orvex-export-icons ${PROJECT_SOURCE_DIR}/ui/icons/ExportIcons.cpp)
target_link_libraries(orvex-export-icons PRIVATE orvex_ui)
set(ORVEX_ICON_SIZES 16 24 32 48 64 128 256)
set(ORVEX_ICON_FILES ${ORVEX_DESKTOP_DIR}/hicolor/scalable/apps/${ORVEX_APPLICATION_ID}.svg)
foreach(size IN LISTS ORVEX_ICON_SIZES)
  list(APPEND ORVEX_ICON_FILES ${ORVEX_DESKTOP_DIR}/hicolor/${size}x${size}/apps/${ORVEX_APPLICATION_ID}.png)
endforeach()
add_custom_command(OUTPUT ${ORVEX_ICON_FILES}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:orvex-export-icons> ${ORVEX_DESKTOP_DIR}/hicolor ${ORVEX_APPLICATION_ID}
  DEPENDS orvex-export-icons
  COMMENT "Drawing the icon theme files")

# Debian wants manual pages and changelogs compressed, without a time stamp.
find_program(ORVEX_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${ORVEX_DESKTOP_DIR}/orvex-settings.1.gz
  COMMAND ${ORVEX_GZIP} -9nc ${ORVEX_DESKTOP_DIR}/orvex-settings.1 > ${ORVEX_DESKTOP_DIR}/orvex-settings.1.gz
  DEPENDS ${ORVEX_DESKTOP_DIR}/orvex-settings.1)
add_custom_command(OUTPUT ${ORVEX_DESKTOP_DIR}/orvexctl.1.gz
  COMMAND ${ORVEX_GZIP} -9nc ${ORVEX_DESKTOP_DIR}/orvexctl.1 > ${ORVEX_DESKTOP_DIR}/orvexctl.1.gz
  DEPENDS ${ORVEX_DESKTOP_DIR}/orvexctl.1)
add_custom_command(OUTPUT ${ORVEX_DESKTOP_DIR}/changelog.Debian.gz
  COMMAND ${ORVEX_GZIP} -9nc ${PROJECT_SOURCE_DIR}/data/linux/changelog.Debian > ${ORVEX_DESKTOP_DIR}/changelog.Debian.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/data/linux/changelog.Debian)
add_custom_target(orvex-desktop-files ALL DEPENDS ${ORVEX_ICON_FILES} ${ORVEX_DESKTOP_DIR}/orvex-settings.1.gz
                                                  ${ORVEX_DESKTOP_DIR}/orvexctl.1.gz
                                                  ${ORVEX_DESKTOP_DIR}/orvexctl.bash-completion
                                                  ${ORVEX_DESKTOP_DIR}/orvexctl-json.schema.json
                                                  ${ORVEX_DESKTOP_DIR}/changelog.Debian.gz)

install(FILES ${ORVEX_DESKTOP_DIR}/${ORVEX_APPLICATION_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
if(TARGET orvex-drive)
  install(FILES ${PROJECT_SOURCE_DIR}/data/linux/orvex-settings.lintian-overrides
          DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME orvex-settings)
endif()
install(FILES ${ORVEX_DESKTOP_DIR}/${ORVEX_APPLICATION_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${ORVEX_DESKTOP_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${ORVEX_DESKTOP_DIR}/orvex-settings.1.gz ${ORVEX_DESKTOP_DIR}/orvexctl.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${ORVEX_DESKTOP_DIR}/orvexctl.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME orvexctl)
install(FILES ${ORVEX_DESKTOP_DIR}/changelog.Debian.gz ${PROJECT_SOURCE_DIR}/data/linux/copyright
              ${PROJECT_SOURCE_DIR}/docs/orvexctl-json.md ${ORVEX_DESKTOP_DIR}/orvexctl-json.schema.json
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# --- Debian package (cpack -G DEB, see scripts/package-deb.sh) ---------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvex-settings)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "orvex-settings <orvex-settings@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "settings editor for the ORVEX portable audio player")
# The extended description under the summary; CPack indents each line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [[Finds the player's drive, reads its settings.dat and shows every setting
on five pages of one window with French captions: general settings, FM
presets, parameters, equalizer and WOW-SRS-3D sound effects. Nothing is
written to the player before the user asks; a backup of the file can be
kept in the user's data folder and read back, and a list of FM stations
by city helps fill the presets. orvexctl gives every setting from a
terminal, profiles to share, a diff, and every earlier state of the
player's file kept before each write.]])
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://example.org/orvex-settings/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's font stands in for "MS Sans Serif"; Qt's own French texts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
include(CPack)
