; SPDX-FileCopyrightText: 2026 The orvex-settings developers
; SPDX-License-Identifier: GPL-3.0-or-later
;
; The Windows installer, orvex-settings-<version>-setup-x86_64.exe, in French.
; It installs for the current user, without administrator rights, into
; %LOCALAPPDATA%\Programs\orvex-settings, adds the Start-menu shortcut and an
; entry in the user's list of programs, puts the folder on the user's Path
; (UserPath.nsh), and runs silently with /S. Its uninstaller removes exactly
; the files it installed and the Path entry it added, never the user's backup
; and history (in %LOCALAPPDATA%\orvex-settings, which the program uses once
; it finds the uninstaller beside it).
;
; Made by scripts/package-windows.sh with Debian's makensis:
;   makensis -INPUTCHARSET UTF8 -DVERSION=2.0 -DSTAGE=folder -DUNINSTALL_LIST=file.nsh
;            -DICON=orvex-settings.ico -DOUTFILE=setup.exe installer.nsi
; STAGE is the folder the zip holds; UNINSTALL_LIST deletes each of its files.
; With -DSIGN=COMMAND, COMMAND FILE signs the uninstaller before it is packed
; (scripts/sign-windows.sh); the installer itself is signed once made.

Unicode true
; Debian's makensis makes 32-bit installers unless told otherwise.
Target amd64-unicode
RequestExecutionLevel user
SetCompressor /SOLID lzma
!ifdef SIGN
  !uninstfinalize '${SIGN} "%1"'
!endif

!define PRODUCT "Paramétrage ORVEX"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\orvex-settings"
!define UNINSTALLER "uninstall.exe"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\orvex-settings"
BrandingText "orvex-settings ${VERSION}"

VIProductVersion "${VERSION}.0.0"
VIFileVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1036 "ProductName" "orvex-settings"
VIAddVersionKey /LANG=1036 "CompanyName" "orvex-settings"
VIAddVersionKey /LANG=1036 "FileDescription" "Installation de ${PRODUCT}"
VIAddVersionKey /LANG=1036 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "LegalCopyright" "© 2026 les développeurs d'orvex-settings, GPL-3.0-or-later"

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "UserPath.nsh"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
; The GPL asks for no acceptance: the licence is a page to read, passed with "Suivant".
!define MUI_PAGE_HEADER_TEXT "Licence"
!define MUI_PAGE_HEADER_SUBTEXT "La licence de ${PRODUCT}, à lire avant de l'installer."
!define MUI_LICENSEPAGE_TEXT_TOP "orvex-settings est un logiciel libre, sous la licence GPL-3.0-or-later."
!define MUI_LICENSEPAGE_TEXT_BOTTOM "Cette licence n'a pas à être acceptée : elle vous donne le droit d'utiliser, d'étudier, de modifier et de redistribuer ce programme. Cliquez sur Suivant pour continuer."
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENCE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\orvex-settings.exe"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\LISEZMOI.txt"
!define MUI_FINISHPAGE_SHOWREADME_TEXT "Afficher LISEZMOI"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "French"

Section "orvex-settings"
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\orvex-settings.exe" "" "$INSTDIR\orvex-settings.exe" 0

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "orvex-settings"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\orvex-settings.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "URLInfoAbout" "https://example.org/orvex-settings/"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ; In KiB, as the list of programs shows it.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
  Call AddInstallFolderToUserPath
SectionEnd

Section "Uninstall"
  ; A login entry that runs the programs about to go is taken out, and its
  ; watch ended, before they are deleted; the owner's data stays.
  IfFileExists "$INSTDIR\orvexctl.exe" 0 +2
    ExecWait '"$INSTDIR\orvexctl.exe" autostart --off'
  ; Each file installed, by name: whatever else the folder holds stays.
  !include "${UNINSTALL_LIST}"
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Call un.RemoveInstallFolderFromUserPath
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
