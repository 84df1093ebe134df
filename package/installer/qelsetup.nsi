; QELSETUP.EXE: installs the display driver support tools, and QELUNINS.EXE
; removes them again. Compiled by package/installer/CMakeLists.txt, which
; defines VERSION, COMPANY, PRODUCT, COPYRIGHT_YEARS, BINDIR (the
; release's bin folder), ICON, SIDE_PICTURE and OUTFILE, and SUPPORT_ADDRESS:
; the address of technical support that setup writes into the driver
; settings key for the wizard (none when it is empty or not defined).
;
; An ANSI installer, so that it runs on every 32-bit Windows from 95 and
; NT 4.0 on. "QELSETUP /S" installs silently ("/D=C:\PATH", last, chooses
; the folder); "QELUNINS /S" uninstalls silently.

Unicode false
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include MUI2.nsh
!include LogicLib.nsh
!include WinMessages.nsh
!include WinVer.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\QELDisplayTools"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define CLASS_KEY "System\CurrentControlSet\Services\Class"
!define DRIVER_KEY "${CLASS_KEY}\DISPLAY\QEL"
!define WIZARD_KEY "${CLASS_KEY}\Display\QELPR"
!define DEFAULT_SCHEME "~~dEF_qel_cOL_sCHEME~~"
!define MENU_FOLDER "QEL Display Tools"
!ifndef SUPPORT_ADDRESS
    !define SUPPORT_ADDRESS ""
!endif

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES\QEL Display Tools"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}"
VIAddVersionKey /LANG=1033 "CompanyName" "${COMPANY}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (C) ${COPYRIGHT_YEARS} ${COMPANY}"
VIAddVersionKey /LANG=1033 "OriginalFilename" "QELSETUP.EXE"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${SIDE_PICTURE}"
!define MUI_ABORTWARNING
; The German titles of the welcome and finish pages take three lines.
!define MUI_WELCOMEPAGE_TITLE_3LINES
!define MUI_FINISHPAGE_TITLE_3LINES
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "$(StartTrayNow)"
!define MUI_FINISHPAGE_RUN_FUNCTION StartTrayAsUser

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "German"

LangString StartTrayNow ${LANG_ENGLISH} "Start the display tray utility now"
LangString StartTrayNow ${LANG_GERMAN} "Das Anzeige-Symbol in der Taskleiste jetzt starten"
LangString WizardLink ${LANG_ENGLISH} "Problem Report Wizard"
LangString WizardLink ${LANG_GERMAN} "Assistent für Problemberichte"
LangString HelpLink ${LANG_ENGLISH} "Display Tools Help"
LangString HelpLink ${LANG_GERMAN} "Hilfe zu den Anzeige-Werkzeugen"
LangString HelpLanguage ${LANG_ENGLISH} "ENU"
LangString HelpLanguage ${LANG_GERMAN} "DEU"
LangString HelpFileTooLong ${LANG_ENGLISH} "HelpFile not written: no form of the help file path fits in 99 characters. Install into a shorter folder for the tray utility's help."
LangString HelpFileTooLong ${LANG_GERMAN} "HelpFile nicht geschrieben: keine Form des Hilfedatei-Pfads passt in 99 Zeichen. Für die Hilfe des Taskleisten-Programms in einen kürzeren Ordner installieren."

; ---------------------------------------------------------------------------
; Shared by setup and uninstall

; Ends the tray utility and the hot-key program, so that their files can be
; replaced or removed: both end on WM_CLOSE like on their own exit command.
!macro CloseProgram un class
    Function ${un}Close${class}
        StrCpy $1 0
        ${Do}
            FindWindow $0 "${class}"
            ${If} $0 = 0
            ${OrIf} $1 >= 20
                ${Break}
            ${EndIf}
            SendMessage $0 ${WM_CLOSE} 0 0 /TIMEOUT=2000
            Sleep 250
            IntOp $1 $1 + 1
        ${Loop}
        ; The process may still hold its files for a moment after its window.
        ${If} $1 > 0
            Sleep 500
        ${EndIf}
    FunctionEnd
!macroend
!insertmacro CloseProgram "" QelIcon
!insertmacro CloseProgram "" QELHkClass
!insertmacro CloseProgram "un." QelIcon
!insertmacro CloseProgram "un." QELHkClass

; Reads the WIN.INI "load" entry of the "windows" section, which the tray
; utility extends with the word "qelhk32.exe" to start the hot-key program
; with Windows: $1 becomes the entry without that word (in any letter case),
; the other words in their order; $5 becomes 1 when the word was there.
!macro SplitLoadEntry un
    Function ${un}SplitLoadEntry
        ReadINIStr $0 "$WINDIR\win.ini" "windows" "load"
        StrCpy $1 ""            ; the entry without the word
        StrCpy $2 ""            ; the word being read
        StrCpy $3 0             ; position in the entry
        StrCpy $5 0             ; whether the word was there
        ${Do}
            StrCpy $4 $0 1 $3
            ${If} $4 == " "
            ${OrIf} $4 == "$\t"
            ${OrIf} $4 == ""
                ${If} $2 == "qelhk32.exe"
                    StrCpy $5 1
                ${ElseIf} $2 != ""
                    ${If} $1 == ""
                        StrCpy $1 $2
                    ${Else}
                        StrCpy $1 "$1 $2"
                    ${EndIf}
                ${EndIf}
                StrCpy $2 ""
                ${If} $4 == ""
                    ${Break}
                ${EndIf}
            ${Else}
                StrCpy $2 "$2$4"
            ${EndIf}
            IntOp $3 $3 + 1
        ${Loop}
    FunctionEnd
!macroend
!insertmacro SplitLoadEntry ""
!insertmacro SplitLoadEntry "un."

; Sets $0 to the folder that holds folder $0, "" above a drive's root.
!macro ParentFolder
    StrLen $9 $0
    ${Do}
        IntOp $9 $9 - 1
        ${If} $9 < 1
            StrCpy $0 ""
            ${Break}
        ${EndIf}
        StrCpy $8 $0 1 $9
        ${If} $8 == "\"
            StrCpy $0 $0 $9
            ${Break}
        ${EndIf}
    ${Loop}
!macroend

; ---------------------------------------------------------------------------
; Setup

; Sets $0 to 1 when HKLM\<key> exists, else 0.
!macro KeyExists key
    ClearErrors
    EnumRegKey $0 HKLM "${key}" 0
    ${If} ${Errors}
        StrCpy $0 0
    ${Else}
        StrCpy $0 1
    ${EndIf}
!macroend

; Sets $0 to 1 when HKLM\<key> holds the value, of any type ("" names the
; key's unnamed default value), else 0. ReadRegStr cannot tell: it fails on
; a binary value such as a colour scheme.
!macro ValueExists key value
    StrCpy $0 0
    System::Call 'advapi32::RegOpenKeyExA(i 0x80000002, t "${key}", i 0, i 1, *i .r1) i .r2'
    ${If} $2 = 0
        System::Call 'advapi32::RegQueryValueExA(i r1, t "${value}", i 0, i 0, i 0, i 0) i .r2'
        ${If} $2 = 0
            StrCpy $0 1
        ${EndIf}
        System::Call 'advapi32::RegCloseKey(i r1)'
    ${EndIf}
!macroend

; Remembers, in the uninstall key, that HKLM\<key> existed before the first
; setup: the uninstaller leaves such keys in place.
!macro RememberKey name key
    !insertmacro KeyExists "${key}"
    ${If} $0 = 1
        WriteRegDWORD HKLM "${UNINSTALL_KEY}" "Prior ${name}" 1
    ${EndIf}
!macroend

!macro RememberValue name key value
    !insertmacro ValueExists "${key}" "${value}"
    ${If} $0 = 1
        WriteRegDWORD HKLM "${UNINSTALL_KEY}" "Prior ${name}" 1
    ${EndIf}
!macroend

; What the display driver (or an administrator) had set up before the first
; setup belongs to them: the uninstaller leaves it. The "load" entry is the
; one of the account that runs setup (on the NT family each account has
; its own).
Function RememberPriorState
    !insertmacro KeyExists "${UNINSTALL_KEY}"
    ${If} $0 = 1
        Return                  ; a later setup over this one: already known
    ${EndIf}
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    !insertmacro RememberKey Class "${CLASS_KEY}"
    !insertmacro RememberKey Display "${CLASS_KEY}\DISPLAY"
    !insertmacro RememberKey Driver "${DRIVER_KEY}"
    !insertmacro RememberKey Settings "${DRIVER_KEY}\Settings"
    !insertmacro RememberKey Panning "${DRIVER_KEY}\Panning"
    !insertmacro RememberKey ColorCorrection "${DRIVER_KEY}\ColorCorrection"
    !insertmacro RememberValue HelpFile "${DRIVER_KEY}" "HelpFile"
    !insertmacro RememberValue SupportAddress "${DRIVER_KEY}" "SupportAddress"
    !insertmacro RememberValue Scheme "${DRIVER_KEY}\ColorCorrection" "${DEFAULT_SCHEME}"
    !insertmacro RememberValue SettingChosen "${DRIVER_KEY}\Settings" ""
    !insertmacro RememberValue SchemeChosen "${DRIVER_KEY}\ColorCorrection" ""
    Call SplitLoadEntry
    ${If} $5 = 1
        WriteRegDWORD HKLM "${UNINSTALL_KEY}" "Prior LoadWord" 1
    ${EndIf}
    ${If} ${FileExists} "$WINDIR\qelhk32.exe"
    ${OrIf} ${FileExists} "$SYSDIR\qelhk32.exe"
        WriteRegDWORD HKLM "${UNINSTALL_KEY}" "Prior HotKeyProgram" 1
    ${EndIf}
FunctionEnd

; Notes the outermost folder that this setup creates for $INSTDIR: with /D=
; a nested folder may need several, and the uninstaller removes them all
; once they are empty. A setup into a folder that exists keeps the note.
Function RememberCreatedFolders
    StrCpy $0 $INSTDIR
    StrCpy $1 ""
    ${Do}
        ${If} $0 == ""
        ${OrIf} ${FileExists} "$0\*.*"
            ${Break}
        ${EndIf}
        StrCpy $1 $0
        !insertmacro ParentFolder
    ${Loop}
    ${If} $1 != ""
        WriteRegStr HKLM "${UNINSTALL_KEY}" "CreatedFolder" $1
    ${EndIf}
FunctionEnd

; Sets $0 to the help file pattern of folder $1: the folder with each "%"
; doubled, as the pattern is a wsprintfA format, then "\QEL%s.HLP".
Function HelpFilePattern
    StrCpy $0 ""
    StrCpy $3 0
    ${Do}
        StrCpy $4 $1 1 $3
        ${If} $4 == ""
            ${Break}
        ${ElseIf} $4 == "%"
            StrCpy $0 "$0%%"
        ${Else}
            StrCpy $0 "$0$4"
        ${EndIf}
        IntOp $3 $3 + 1
    ${Loop}
    StrCpy $0 "$0\QEL%s.HLP"
FunctionEnd

; The tray utility finds its help file through the driver settings key's
; "HelpFile" pattern, read into 100 bytes: a long folder is given by its
; short name, and a pattern that fits in no form is not written (the tray
; utility would refuse it); the log then says so and stays open. A pattern
; that the display driver set up is left alone.
Function WriteHelpFilePattern
    ReadRegDWORD $0 HKLM "${UNINSTALL_KEY}" "Prior HelpFile"
    ${If} $0 = 1
        Return
    ${EndIf}
    StrCpy $1 $INSTDIR
    Call HelpFilePattern
    StrLen $2 $0
    ${If} $2 > 99
        GetFullPathName /SHORT $1 $INSTDIR
        ${If} $1 == ""          ; no short name: the folder stays as it is
            StrCpy $1 $INSTDIR
        ${EndIf}
        Call HelpFilePattern
        StrLen $2 $0
    ${EndIf}
    ${If} $2 > 99
        DetailPrint "$(HelpFileTooLong)"
        SetDetailsView show
        SetAutoClose false
        Return
    ${EndIf}
    WriteRegStr HKLM "${DRIVER_KEY}" "HelpFile" $0
FunctionEnd

; The "load" entry names the hot-key program without a folder, and Windows
; looks for it in its own folders and on the path, never in ours. The
; Windows folder is one that 32- and 64-bit Windows both search (a 32-bit
; setup's system folder is not the one the 64-bit shell searches). A copy
; that was there before belongs to the display driver and stays as it is.
Function InstallHotKeyProgramForLogon
    ReadRegDWORD $0 HKLM "${UNINSTALL_KEY}" "Prior HotKeyProgram"
    ${If} $0 <> 1
        File "/oname=$WINDIR\qelhk32.exe" "${BINDIR}\qelhk32.exe"
    ${EndIf}
FunctionEnd

; The wizard addresses its e-mail to technical support to this value. An
; address that was there before setup stays.
Function WriteSupportAddress
!if "${SUPPORT_ADDRESS}" != ""
    ReadRegDWORD $0 HKLM "${UNINSTALL_KEY}" "Prior SupportAddress"
    ${If} $0 <> 1
        WriteRegStr HKLM "${DRIVER_KEY}" "SupportAddress" "${SUPPORT_ADDRESS}"
    ${EndIf}
!endif
FunctionEnd

; The finish page starts the tray utility as the user who is logged on, not
; as this elevated setup: elevated, it would keep the per-user settings (the
; "load" entry among them) of the account that elevated, and miss messages
; of the shell. The running Explorer shell (its taskbar is there), which
; runs as the logged-on user, starts it; a new Explorer would have our
; rights, or become a second shell. Before Vista nothing is elevated.
Function StartTrayAsUser
    FindWindow $0 "Shell_TrayWnd"
    ${If} ${AtLeastWinVista}
    ${AndIf} $0 <> 0
        Exec '"$WINDIR\explorer.exe" "$INSTDIR\QelIcon.exe"'
    ${Else}
        Exec '"$INSTDIR\QelIcon.exe"'
    ${EndIf}
FunctionEnd

Section "Install"
    SetShellVarContext all
    Call CloseQelIcon
    Call CloseQELHkClass
    Call RememberPriorState
    Call RememberCreatedFolders

    SetOutPath "$INSTDIR"
    File "${BINDIR}\QELPR.EXE"
    File "${BINDIR}\QELPRENU.RSC"
    File "${BINDIR}\QELPRDEU.RSC"
    File "${BINDIR}\QELPRDEF.RSC"
    File "${BINDIR}\QelIcon.exe"
    File "${BINDIR}\QELICENU.RSC"
    File "${BINDIR}\QELICDEU.RSC"
    File "${BINDIR}\QELICDEF.RSC"
    File "${BINDIR}\QELENU.HLP"
    File "${BINDIR}\QELDEU.HLP"
    File "${BINDIR}\QELDEF.HLP"
    File "${BINDIR}\QELENU.CHM"
    File "${BINDIR}\QELDEU.CHM"
    File "${BINDIR}\QELDEF.CHM"
    File "${BINDIR}\QELDCFG.DLL"
    File "${BINDIR}\QELHWA.dll"
    File "${BINDIR}\qelhk32.exe"
    WriteUninstaller "$INSTDIR\QELUNINS.EXE"
    Call InstallHotKeyProgramForLogon

    Call WriteHelpFilePattern
    Call WriteSupportAddress
    WriteRegStr HKLM "${RUN_KEY}" "QelIcon" '"$INSTDIR\QelIcon.exe"'

    CreateDirectory "$SMPROGRAMS\${MENU_FOLDER}"
    CreateShortCut "$SMPROGRAMS\${MENU_FOLDER}\$(WizardLink).lnk" "$INSTDIR\QELPR.EXE"
    ; Windows Help is no part of Windows from Vista on: there the help
    ; opens as HTML Help.
    ${If} ${AtLeastWinVista}
        CreateShortCut "$SMPROGRAMS\${MENU_FOLDER}\$(HelpLink).lnk" \
            "$INSTDIR\QEL$(HelpLanguage).CHM"
    ${Else}
        CreateShortCut "$SMPROGRAMS\${MENU_FOLDER}\$(HelpLink).lnk" \
            "$INSTDIR\QEL$(HelpLanguage).HLP"
    ${EndIf}

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${COMPANY}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\QELPR.EXE,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\QELUNINS.EXE"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\QELUNINS.EXE" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; ---------------------------------------------------------------------------
; Uninstall

; Takes the word "qelhk32.exe" out of the WIN.INI "load" entry, unless it
; was there before the first setup. An entry left empty is removed.
Function un.RemoveHotKeyProgramFromLoad
    ReadRegDWORD $0 HKLM "${UNINSTALL_KEY}" "Prior LoadWord"
    ${If} $0 = 1
        Return
    ${EndIf}
    Call un.SplitLoadEntry
    ${If} $5 = 0
        Return
    ${EndIf}
    ${If} $1 == ""
        DeleteINIStr "$WINDIR\win.ini" "windows" "load"
    ${Else}
        WriteINIStr "$WINDIR\win.ini" "windows" "load" $1
    ${EndIf}
    FlushINI "$WINDIR\win.ini"
FunctionEnd

Function un.RemoveHotKeyProgramForLogon
    ReadRegDWORD $0 HKLM "${UNINSTALL_KEY}" "Prior HotKeyProgram"
    ${If} $0 <> 1
        Delete "$WINDIR\qelhk32.exe"
    ${EndIf}
FunctionEnd

; Removes the installation folder once it is empty (reports the user saved
; there keep it), then the folders above it that setup created for it, each
; once it is empty.
Function un.RemoveFolders
    RMDir $INSTDIR
    ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "CreatedFolder"
    StrLen $2 $1
    StrCpy $3 $INSTDIR $2
    StrCpy $4 $INSTDIR 1 $2
    ${If} $1 == ""
    ${OrIf} $3 != $1
    ${OrIf} $4 != "\"
        Return                  ; none, or none above the installation folder
    ${EndIf}
    StrCpy $0 $INSTDIR
    ${Do}
        !insertmacro ParentFolder
        ${If} $0 == ""
            ${Break}
        ${EndIf}
        RMDir $0
    ${LoopUntil} $0 == $1
FunctionEnd

; Removes HKLM\<key> when the package or its programs made it (it did not
; exist before the first setup) and nothing else lies in it now.
!macro RemoveMadeKey name key
    ReadRegDWORD $0 HKLM "${UNINSTALL_KEY}" "Prior ${name}"
    ${If} $0 <> 1
        DeleteRegKey /ifempty HKLM "${key}"
    ${EndIf}
!macroend

; Removes a value of HKLM\<key> unless it existed before the first setup.
!macro RemoveMadeValue name key value
    ReadRegDWORD $0 HKLM "${UNINSTALL_KEY}" "Prior ${name}"
    ${If} $0 <> 1
        DeleteRegValue HKLM "${key}" "${value}"
    ${EndIf}
!macroend

; What the programs wrote: the answers the wizard remembers (they hold the
; user's contact details, readable by every user of the machine), the
; tray utility's record of the last display setting and colour scheme
; chosen and of the scheme in force, and what setup wrote: the help file
; pattern and the support address.
Function un.RemoveRegistryEntries
    DeleteRegKey HKLM "${WIZARD_KEY}"
    !insertmacro RemoveMadeValue SettingChosen "${DRIVER_KEY}\Settings" ""
    !insertmacro RemoveMadeValue SchemeChosen "${DRIVER_KEY}\ColorCorrection" ""
    !insertmacro RemoveMadeValue Scheme "${DRIVER_KEY}\ColorCorrection" "${DEFAULT_SCHEME}"
    !insertmacro RemoveMadeValue HelpFile "${DRIVER_KEY}" "HelpFile"
    !insertmacro RemoveMadeValue SupportAddress "${DRIVER_KEY}" "SupportAddress"
    !insertmacro RemoveMadeKey Settings "${DRIVER_KEY}\Settings"
    !insertmacro RemoveMadeKey Panning "${DRIVER_KEY}\Panning"
    !insertmacro RemoveMadeKey ColorCorrection "${DRIVER_KEY}\ColorCorrection"
    !insertmacro RemoveMadeKey Driver "${DRIVER_KEY}"
    !insertmacro RemoveMadeKey Display "${CLASS_KEY}\DISPLAY"
    !insertmacro RemoveMadeKey Class "${CLASS_KEY}"
    DeleteRegValue HKLM "${RUN_KEY}" "QelIcon"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
FunctionEnd

Section "Uninstall"
    SetShellVarContext all
    Call un.CloseQelIcon
    Call un.CloseQELHkClass

    Delete "$SMPROGRAMS\${MENU_FOLDER}\*.lnk"
    RMDir "$SMPROGRAMS\${MENU_FOLDER}"

    Delete "$INSTDIR\QELPR.EXE"
    Delete "$INSTDIR\QELPRENU.RSC"
    Delete "$INSTDIR\QELPRDEU.RSC"
    Delete "$INSTDIR\QELPRDEF.RSC"
    Delete "$INSTDIR\QelIcon.exe"
    Delete "$INSTDIR\QELICENU.RSC"
    Delete "$INSTDIR\QELICDEU.RSC"
    Delete "$INSTDIR\QELICDEF.RSC"
    Delete "$INSTDIR\QELENU.HLP"
    Delete "$INSTDIR\QELDEU.HLP"
    Delete "$INSTDIR\QELDEF.HLP"
    Delete "$INSTDIR\QELENU.CHM"
    Delete "$INSTDIR\QELDEU.CHM"
    Delete "$INSTDIR\QELDEF.CHM"
    ; The help viewer's indexes of the help files.
    Delete "$INSTDIR\QEL???.GID"
    Delete "$INSTDIR\QEL???.FTS"
    Delete "$INSTDIR\QEL???.FTG"
    Delete "$INSTDIR\QELDCFG.DLL"
    Delete "$INSTDIR\QELHWA.dll"
    Delete "$INSTDIR\qelhk32.exe"
    Delete "$INSTDIR\QELUNINS.EXE"
    Call un.RemoveHotKeyProgramForLogon
    Call un.RemoveFolders

    Call un.RemoveHotKeyProgramFromLoad
    Call un.RemoveRegistryEntries
SectionEnd
