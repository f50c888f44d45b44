; Verbolo's Windows installer: packs verbolo.exe into verbolo-<version>-setup.exe (Modern UI 2,
; Simplified Chinese and English pages). scripts/build-installer.sh runs makensis on it with
; -INPUTCHARSET UTF8 and these definitions:
;   VERBOLO_VERSION         the program's version, as CMakeLists.txt's project() names it (3.0.2)
;   VERBOLO_VERSION_RECORD  the same in the version record's four numbers (3.0.2.0)
;   VERBOLO_PROGRAM         the verbolo.exe to pack
;   VERBOLO_ICON            the program's icon (verbolo.ico), for the installer and uninstaller
;   VERBOLO_PRODUCT_DOMAIN  the product site's domain: the publisher, and the address shown in
;                           Apps & features
;   VERBOLO_OUTFILE         the setup program to write
; and for the installer's test build only, VERBOLO_TEST_STANDARD_USER (see IsAdministrator).
;
; It installs for the current user alone by default, into %LOCALAPPDATA%\Programs\Verbolo, with
; no administrator rights; the install-mode page (or /AllUsers on the command line) installs for
; everyone into Program Files instead, starting the installer again elevated when it is not.
; Command line, besides NSIS's own /S and /D=<folder>:
;   /AllUsers, /CurrentUser  for everyone or for this user (the default); skips the mode page
;   /Language=<id>           the pages' language (2052 Simplified Chinese, 1033 English)
; (/Elevated marks the run an installer starts for itself with administrator rights.) The
; uninstaller takes /S, and finds out by itself which of the two installs it belongs to.

Unicode true
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!macro VERBOLO_REQUIRE NAME
  !ifndef ${NAME}
    !error "${NAME} is not defined: run scripts/build-installer.sh, which defines it"
  !endif
!macroend
!insertmacro VERBOLO_REQUIRE VERBOLO_VERSION
!insertmacro VERBOLO_REQUIRE VERBOLO_VERSION_RECORD
!insertmacro VERBOLO_REQUIRE VERBOLO_PROGRAM
!insertmacro VERBOLO_REQUIRE VERBOLO_ICON
!insertmacro VERBOLO_REQUIRE VERBOLO_PRODUCT_DOMAIN
!insertmacro VERBOLO_REQUIRE VERBOLO_OUTFILE

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include nsDialogs.nsh

!define PROGRAM_FILE "verbolo.exe"
!define UNINSTALLER_FILE "uninstall.exe"
!define SHORTCUT_FILE "Verbolo.lnk"
; The Apps & features entry, under HKCU for one user or HKLM for everyone (SHCTX follows
; SetShellVarContext). It also keeps the pages' language for the uninstaller.
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Verbolo"
; The program writes this value (named after its file) at every start-up, under the user who
; runs it, so that the system's browser control shows pages in its current standards mode.
!define EMULATION_KEY "Software\Microsoft\Internet Explorer\Main\FeatureControl\FEATURE_BROWSER_EMULATION"

Name "Verbolo"
OutFile "${VERBOLO_OUTFILE}"
BrandingText "Verbolo ${VERBOLO_VERSION}"
ShowInstDetails show
ShowUninstDetails show

; Pages

!define MUI_ICON "${VERBOLO_ICON}"
!define MUI_UNICON "${VERBOLO_ICON}"
!define MUI_ABORTWARNING
!define MUI_LANGDLL_ALLLANGUAGES
!define MUI_LANGDLL_WINDOWTITLE "Verbolo"
!define MUI_LANGDLL_INFO "请选择安装程序的语言。$\r$\nPlease select the installer's language."

!insertmacro MUI_PAGE_WELCOME
Page custom InstallModePageShow InstallModePageLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION StartInstalledProgram
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first language is the one used when the system's is neither.
!insertmacro MUI_LANGUAGE "SimpChinese"
!insertmacro MUI_LANGUAGE "English"

LangString ModeTitle ${LANG_SIMPCHINESE} "选择安装方式"
LangString ModeTitle ${LANG_ENGLISH} "Choose Installation Mode"
LangString ModeSubtitle ${LANG_SIMPCHINESE} "选择为谁安装 Verbolo。"
LangString ModeSubtitle ${LANG_ENGLISH} "Choose who may use Verbolo."
LangString ModeText ${LANG_SIMPCHINESE} "Verbolo 可以只为你安装，无需管理员权限；也可以为使用这台电脑的所有人安装，这需要管理员权限。"
LangString ModeText ${LANG_ENGLISH} "Verbolo can be installed for you alone, which needs no administrator rights, or for everyone who uses this computer, which does."
LangString ModeCurrentUser ${LANG_SIMPCHINESE} "只为我安装(&M)"
LangString ModeCurrentUser ${LANG_ENGLISH} "Just for &me"
LangString ModeAllUsers ${LANG_SIMPCHINESE} "为使用这台电脑的所有人安装(&E)（需要管理员权限）"
LangString ModeAllUsers ${LANG_ENGLISH} "For &everyone who uses this computer (needs administrator rights)"
LangString NoAdministratorRights ${LANG_SIMPCHINESE} "没有得到管理员权限，无法为使用这台电脑的所有人安装或卸载 Verbolo。"
LangString NoAdministratorRights ${LANG_ENGLISH} "Without administrator rights, Verbolo cannot be installed or uninstalled for everyone who uses this computer."
LangString ProgramRunning ${LANG_SIMPCHINESE} "无法写入或删除 $INSTDIR\${PROGRAM_FILE}：Verbolo 可能正在运行。请关闭 Verbolo，然后再试一次。"
LangString ProgramRunning ${LANG_ENGLISH} "Could not write or remove $INSTDIR\${PROGRAM_FILE}: Verbolo may be running. Close Verbolo, then try again."

; The version record of the setup program (the uninstaller is written from the same stub).
VIProductVersion "${VERBOLO_VERSION_RECORD}"
VIFileVersion "${VERBOLO_VERSION_RECORD}"
!macro VERBOLO_VERSION_STRINGS LANGUAGE DESCRIPTION
  VIAddVersionKey /LANG=${LANGUAGE} "ProductName" "Verbolo"
  VIAddVersionKey /LANG=${LANGUAGE} "ProductVersion" "${VERBOLO_VERSION}"
  VIAddVersionKey /LANG=${LANGUAGE} "FileVersion" "${VERBOLO_VERSION}"
  VIAddVersionKey /LANG=${LANGUAGE} "FileDescription" "${DESCRIPTION}"
  VIAddVersionKey /LANG=${LANGUAGE} "CompanyName" "${VERBOLO_PRODUCT_DOMAIN}"
  VIAddVersionKey /LANG=${LANGUAGE} "LegalCopyright" "${VERBOLO_PRODUCT_DOMAIN}"
!macroend
!insertmacro VERBOLO_VERSION_STRINGS ${LANG_SIMPCHINESE} "Verbolo ${VERBOLO_VERSION} 安装程序"
!insertmacro VERBOLO_VERSION_STRINGS ${LANG_ENGLISH} "Verbolo ${VERBOLO_VERSION} Setup"

Var InstallMode         ; CurrentUser or AllUsers
Var ModeFromCommandLine ; 1 when /AllUsers or /CurrentUser was given: no mode page
Var FolderGiven         ; 1 when /D= named the folder: the mode does not change it
Var ModeRadioCurrentUser
Var ModeRadioAllUsers

; Install modes, for the installer and the uninstaller alike

!macro VERBOLO_MODE_FUNCTIONS PREFIX
  Function ${PREFIX}UseCurrentUser
    StrCpy $InstallMode CurrentUser
    SetShellVarContext current
  FunctionEnd

  Function ${PREFIX}UseAllUsers
    StrCpy $InstallMode AllUsers
    SetShellVarContext all
  FunctionEnd

  ; Pushes 1 when this process has administrator rights (elevated, where the system asks for
  ; that), else 0.
  Function ${PREFIX}IsAdministrator
    UserInfo::GetAccountType
    Exch $0
    ${If} $0 == "Admin"
      StrCpy $0 1
    ${Else}
      StrCpy $0 0
    ${EndIf}
    !ifdef VERBOLO_TEST_STANDARD_USER
      ; Only in the installer's test build (never in the one built to ship): Wine's account is
      ; always an administrator's, so the test build takes its rights from /Elevated alone, and
      ; the test sees it start itself again for everyone.
      Push $1
      ${GetParameters} $0
      ${GetOptions} $0 "/Elevated" $1
      ${If} ${Errors}
        StrCpy $0 0
      ${Else}
        StrCpy $0 1
      ${EndIf}
      Pop $1
    !endif
    Exch $0
  FunctionEnd

  ; Starts this program again with administrator rights and the parameters on the stack, and
  ; waits for it to end. Sets the error flag when it could not be started (the user declined).
  Function ${PREFIX}RunElevated
    Exch $0
    ClearErrors
    ExecShellWait "runas" "$EXEPATH" "$0"
    Pop $0
  FunctionEnd
!macroend
!insertmacro VERBOLO_MODE_FUNCTIONS ""
!insertmacro VERBOLO_MODE_FUNCTIONS "un."

; The installer's folder for the mode: the one of an earlier install in that mode, else the
; mode's usual place; a folder given with /D= stays.
Function ChooseFolder
  ${If} $FolderGiven == 1
    Return
  ${EndIf}
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
    StrCpy $INSTDIR $0
  ${ElseIf} $InstallMode == AllUsers
    StrCpy $INSTDIR "$PROGRAMFILES\Verbolo"
  ${Else}
    StrCpy $INSTDIR "$LOCALAPPDATA\Programs\Verbolo"
  ${EndIf}
FunctionEnd

; For everyone: goes on here when this process has administrator rights; otherwise runs the
; installer again elevated with the same choices and ends this one with its outcome. Returns
; only when this process goes on, or when the user declined to start the elevated one: then
; with the error flag set.
Function InstallForEveryone
  Call IsAdministrator
  Pop $0
  ${If} $0 == 1
    Call UseAllUsers
    Call ChooseFolder
    ClearErrors
    Return
  ${EndIf}
  ${GetParameters} $1
  ${GetOptions} $1 "/Elevated" $2
  ${IfNot} ${Errors}
    ; Started elevated already, and still without the rights: nothing more to try.
    MessageBox MB_OK|MB_ICONSTOP "$(NoAdministratorRights)" /SD IDOK
    SetErrorLevel 740 ; ERROR_ELEVATION_REQUIRED
    Quit
  ${EndIf}
  StrCpy $1 "/AllUsers /Elevated /Language=$LANGUAGE"
  ${If} ${Silent}
    StrCpy $1 "/S $1"
  ${EndIf}
  ${If} $FolderGiven == 1
    StrCpy $1 "$1 /D=$INSTDIR" ; /D= comes last, unquoted
  ${EndIf}
  HideWindow
  Push $1
  Call RunElevated
  ${If} ${Errors}
    ShowWindow $HWNDPARENT ${SW_SHOW}
    BringToFront
    MessageBox MB_OK|MB_ICONSTOP "$(NoAdministratorRights)" /SD IDOK
    SetErrors
    Return
  ${EndIf}
  ; The elevated installer's outcome, as everyone's Apps & features entry shows it.
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "DisplayVersion"
  ${If} $0 == "${VERBOLO_VERSION}"
    SetErrorLevel 0
  ${Else}
    SetErrorLevel 2
  ${EndIf}
  Quit
FunctionEnd

Function .onInit
  ${If} $INSTDIR != ""
    StrCpy $FolderGiven 1
  ${EndIf}
  ${GetParameters} $1
  ${GetOptions} $1 "/Language=" $2
  ${If} ${Errors}
    !insertmacro MUI_LANGDLL_DISPLAY
  ${Else}
    StrCpy $LANGUAGE $2
  ${EndIf}

  Call UseCurrentUser
  Call ChooseFolder
  StrCpy $ModeFromCommandLine 0
  ${GetOptions} $1 "/CurrentUser" $2
  ${IfNot} ${Errors}
    StrCpy $ModeFromCommandLine 1
  ${EndIf}
  ${GetOptions} $1 "/AllUsers" $2
  ${IfNot} ${Errors}
    StrCpy $ModeFromCommandLine 1
    Call InstallForEveryone
    ${If} ${Errors}
      SetErrorLevel 1223 ; ERROR_CANCELLED: no administrator rights were given
      Quit
    ${EndIf}
  ${EndIf}
FunctionEnd

Function InstallModePageShow
  ${If} $ModeFromCommandLine == 1
    Abort
  ${EndIf}
  !insertmacro MUI_HEADER_TEXT "$(ModeTitle)" "$(ModeSubtitle)"
  nsDialogs::Create 1018
  Pop $0
  ${If} $0 == error
    Abort
  ${EndIf}
  ${NSD_CreateLabel} 0 0 100% 36u "$(ModeText)"
  Pop $0
  ${NSD_CreateRadioButton} 10u 44u -10u 12u "$(ModeCurrentUser)"
  Pop $ModeRadioCurrentUser
  ${NSD_CreateRadioButton} 10u 62u -10u 12u "$(ModeAllUsers)"
  Pop $ModeRadioAllUsers
  ${If} $InstallMode == AllUsers
    ${NSD_Check} $ModeRadioAllUsers
  ${Else}
    ${NSD_Check} $ModeRadioCurrentUser
  ${EndIf}
  nsDialogs::Show
FunctionEnd

Function InstallModePageLeave
  ${NSD_GetState} $ModeRadioAllUsers $0
  ${If} $0 == ${BST_CHECKED}
    ; Ends this installer when an elevated one took over.
    Call InstallForEveryone
    ${If} ${Errors}
      Abort ; stays on this page: the user may install just for themselves
    ${EndIf}
  ${Else}
    Call UseCurrentUser
    Call ChooseFolder
  ${EndIf}
FunctionEnd

; The finish page's "Run Verbolo": started through the shell, so that it runs as the user who
; is signed in, without the rights an elevated installer has.
Function StartInstalledProgram
  ${If} $InstallMode == AllUsers
    Exec '"$WINDIR\explorer.exe" "$INSTDIR\${PROGRAM_FILE}"'
  ${Else}
    Exec '"$INSTDIR\${PROGRAM_FILE}"'
  ${EndIf}
FunctionEnd

Section "Verbolo"
  SetOutPath "$INSTDIR"
  ; A running program cannot be replaced: say so instead of leaving the old one in place.
  SetOverwrite try
  ClearErrors
  File "/oname=${PROGRAM_FILE}" "${VERBOLO_PROGRAM}"
  ${If} ${Errors}
    MessageBox MB_OK|MB_ICONSTOP "$(ProgramRunning)" /SD IDOK
    Abort
  ${EndIf}
  SetOverwrite on
  WriteUninstaller "$INSTDIR\${UNINSTALLER_FILE}"

  CreateShortcut "$SMPROGRAMS\${SHORTCUT_FILE}" "$INSTDIR\${PROGRAM_FILE}" "" \
    "$INSTDIR\${PROGRAM_FILE}" 0

  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "Verbolo"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERBOLO_VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${VERBOLO_PRODUCT_DOMAIN}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "https://www.${VERBOLO_PRODUCT_DOMAIN}/"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM_FILE},0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER_FILE}"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER_FILE}" /S'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Language" "$LANGUAGE"
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

; Uninstaller

; Whether this uninstaller is everyone's install: the one whose folder everyone's Apps & features
; entry names. Its pages speak the language the installer's did.
Function un.onInit
  Call un.UseCurrentUser
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} $0 == $INSTDIR
    Call un.UseAllUsers
  ${EndIf}
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "Language"
  ${If} $0 != ""
    StrCpy $LANGUAGE $0
  ${EndIf}
  ${If} $InstallMode == AllUsers
    Call un.IsAdministrator
    Pop $1
    ${If} $1 == 0
      Call un.UninstallForEveryoneElevated ; does not return
    ${EndIf}
  ${EndIf}
FunctionEnd

; Runs this uninstaller again with administrator rights and ends this one with its outcome. The
; emulation setting of the user who started the uninstall is removed here, in case the elevated
; one runs as another user.
Function un.UninstallForEveryoneElevated
  ${GetParameters} $1
  ${GetOptions} $1 "/Elevated" $2
  ${IfNot} ${Errors}
    MessageBox MB_OK|MB_ICONSTOP "$(NoAdministratorRights)" /SD IDOK
    SetErrorLevel 740
    Quit
  ${EndIf}
  StrCpy $1 "/Elevated"
  ${If} ${Silent}
    StrCpy $1 "/S $1"
  ${EndIf}
  ; This process waits in the folder the elevated one is to remove: out of it first.
  SetOutPath "$TEMP"
  Push "$1 _?=$INSTDIR"
  Call un.RunElevated
  ${If} ${Errors}
    MessageBox MB_OK|MB_ICONSTOP "$(NoAdministratorRights)" /SD IDOK
    SetErrorLevel 1223 ; ERROR_CANCELLED
    Quit
  ${EndIf}
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == ""
    Call un.RemoveEmulationSetting
    SetErrorLevel 0
  ${Else}
    SetErrorLevel 2
  ${EndIf}
  Quit
FunctionEnd

Function un.RemoveEmulationSetting
  DeleteRegValue HKCU "${EMULATION_KEY}" "${PROGRAM_FILE}"
  DeleteRegKey /ifempty HKCU "${EMULATION_KEY}"
FunctionEnd

Section "Uninstall"
  ; The program first: while it runs it cannot be removed, and then nothing else is.
  ClearErrors
  Delete "$INSTDIR\${PROGRAM_FILE}"
  ${If} ${Errors}
    MessageBox MB_OK|MB_ICONSTOP "$(ProgramRunning)" /SD IDOK
    Abort
  ${EndIf}
  ; This is the uninstaller's copy in the temporary folder; the uninstaller that started it may
  ; not have ended yet, and its file is free only once it has. A few seconds at most.
  StrCpy $0 0
  ${Do}
    ClearErrors
    Delete "$INSTDIR\${UNINSTALLER_FILE}"
    ${IfNot} ${Errors}
    ${OrIfNot} ${FileExists} "$INSTDIR\${UNINSTALLER_FILE}"
      ${Break}
    ${EndIf}
    IntOp $0 $0 + 1
    Sleep 200
  ${LoopUntil} $0 >= 25
  ${If} ${FileExists} "$INSTDIR\${UNINSTALLER_FILE}"
    ; Still held: it goes, and the folder with it, when Windows next starts.
    Delete /REBOOTOK "$INSTDIR\${UNINSTALLER_FILE}"
    RMDir /REBOOTOK "$INSTDIR"
    DetailPrint "$INSTDIR\${UNINSTALLER_FILE}: removed when Windows next starts"
  ${Else}
    ; Only if empty: files someone else put there stay.
    RMDir "$INSTDIR"
  ${EndIf}
  Delete "$SMPROGRAMS\${SHORTCUT_FILE}"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  ; Removed for whichever install goes: a remaining one writes it again when it starts.
  Call un.RemoveEmulationSetting
SectionEnd
