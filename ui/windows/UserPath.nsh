; SPDX-FileCopyrightText: 2026 The orvex-settings developers
; SPDX-License-Identifier: GPL-3.0-or-later
;
; The installation folder on the user's Path (HKCU\Environment), so that a new
; console finds orvexctl.exe. The installer appends the folder and records in
; the programs' entry (value PathEntry) what it appended; the uninstaller
; removes exactly that entry, the first one equal to it, and leaves every other
; entry as it was, in order. Every running program is told (WM_SETTINGCHANGE
; "Environment"), as Explorer then gives new consoles the new Path.
;
; makensis strings hold 1023 characters and Debian's NSIS has no plugin for
; longer values: a Path that is longer, or would become longer, is left as it
; is, and the installer says so. Included by installer.nsi after
; UNINSTALL_KEY is defined.

!include "LogicLib.nsh"
!include "WinMessages.nsh"

!define USER_PATH_TOO_LONG "Le Path de votre compte est trop long (plus de 1023 caractères) : il est laissé tel quel et orvexctl n'y est pas ajouté. Pour taper orvexctl dans une console, ajoutez vous-même ce dossier à votre Path : $INSTDIR"

; $R9 = 1 when HKCU\Environment holds a value named Path (any letter case),
; whether or not makensis can read it whole; else 0.
Function UserPathExists
  Push $R8
  StrCpy $R9 0
  StrCpy $R8 0
  ${Do}
    ClearErrors
    EnumRegValue $R7 HKCU "Environment" $R8
    ${If} ${Errors}
    ${OrIf} $R7 == ""
      ${ExitDo}
    ${EndIf}
    ${If} $R7 == "Path" ; StrCmp ignores letter case, as Windows does here
      StrCpy $R9 1
      ${ExitDo}
    ${EndIf}
    IntOp $R8 $R8 + 1
  ${Loop}
  Pop $R8
FunctionEnd

; $R9 = the Path in $R0 without its first entry equal to $R1; $R6 = 1 when one
; was taken out, else 0. Entries are separated by « ; »; the others keep
; their order and their text, empty ones included.
!macro USER_PATH_WITHOUT UN
Function ${UN}UserPathWithout
  StrCpy $R9 ""
  StrCpy $R6 0
  StrCpy $R5 "" ; the entry being read
  StrCpy $R4 0  ; where in $R0
  StrCpy $R3 0  ; 1 once an entry is kept: the next one needs a « ; »
  ${Do}
    StrCpy $R2 $R0 1 $R4
    ${If} $R2 == ";"
    ${OrIf} $R2 == ""
      ${If} $R6 == 0
      ${AndIf} $R5 == $R1
        StrCpy $R6 1
      ${ElseIf} $R3 == 0
        StrCpy $R9 $R5
        StrCpy $R3 1
      ${Else}
        StrCpy $R9 "$R9;$R5"
      ${EndIf}
      StrCpy $R5 ""
      ${If} $R2 == ""
        ${ExitDo}
      ${EndIf}
    ${Else}
      StrCpy $R5 "$R5$R2"
    ${EndIf}
    IntOp $R4 $R4 + 1
  ${Loop}
FunctionEnd
!macroend
!insertmacro USER_PATH_WITHOUT ""
!insertmacro USER_PATH_WITHOUT "un."

Function AddInstallFolderToUserPath
  ClearErrors
  ReadRegStr $R0 HKCU "Environment" "Path"
  ${If} ${Errors}
    Call UserPathExists
    ${If} $R9 == 1
      ; Too long for makensis to read it whole: writing it back would cut it.
      DetailPrint "${USER_PATH_TOO_LONG}"
      MessageBox MB_ICONINFORMATION|MB_OK "${USER_PATH_TOO_LONG}" /SD IDOK
      Return
    ${EndIf}
    StrCpy $R0 ""
  ${EndIf}
  StrCpy $R1 "$INSTDIR"
  Call UserPathWithout
  ${If} $R6 == 1
    ; Already there: added by an earlier installation (its record stays) or
    ; by the user (nothing recorded, so the uninstaller leaves it).
    Return
  ${EndIf}
  StrLen $R2 $R0
  StrLen $R3 $INSTDIR
  IntOp $R2 $R2 + $R3
  IntOp $R2 $R2 + 1
  ${If} $R2 > 1023
    DetailPrint "${USER_PATH_TOO_LONG}"
    MessageBox MB_ICONINFORMATION|MB_OK "${USER_PATH_TOO_LONG}" /SD IDOK
    Return
  ${EndIf}
  StrCpy $R2 $R0 1 -1
  ${If} $R0 == ""
    StrCpy $R0 "$INSTDIR"
  ${ElseIf} $R2 == ";"
    StrCpy $R0 "$R0$INSTDIR"
  ${Else}
    StrCpy $R0 "$R0;$INSTDIR"
  ${EndIf}
  ; The user's Path may name %USERPROFILE% and the like: it stays expandable.
  WriteRegExpandStr HKCU "Environment" "Path" $R0
  WriteRegStr HKCU "${UNINSTALL_KEY}" "PathEntry" "$INSTDIR"
  SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
FunctionEnd

Function un.RemoveInstallFolderFromUserPath
  ClearErrors
  ReadRegStr $R1 HKCU "${UNINSTALL_KEY}" "PathEntry"
  ${If} ${Errors}
  ${OrIf} $R1 == ""
    Return ; the installer added nothing
  ${EndIf}
  ClearErrors
  ReadRegStr $R0 HKCU "Environment" "Path"
  ${If} ${Errors}
    Return ; gone, or grown too long to be written back whole
  ${EndIf}
  Call un.UserPathWithout
  ${If} $R6 == 0
    Return
  ${EndIf}
  ${If} $R9 == ""
    DeleteRegValue HKCU "Environment" "Path"
  ${Else}
    WriteRegExpandStr HKCU "Environment" "Path" $R9
  ${EndIf}
  SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
FunctionEnd
