; The installer of TALMO for one user: no administrator rights, into the user's own programs
; folder, where the settings file beside the programs stays writable. Made by installer.sh, which
; defines VERSION, VERSION4, STAGE (the installed folder to pack), ICON, FILES, REMOVE and OUTFILE.
;   setup.exe [/S] [/D=FOLDER]              installs, or installs over an older version
;   Uninstall.exe [/S] [/REMOVESETTINGS]    a silent uninstall keeps TALMO.INI unless told
; 64-bit, as the programs are (and Wine without its 32-bit half runs it).
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\TALMO"
!define PUBLISHER "the TALMO developers"

Name "TALMO ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\TALMO"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "TALMO ${VERSION}"

VIProductVersion "${VERSION4}"
VIFileVersion "${VERSION4}"
VIAddVersionKey /LANG=1033 "ProductName" "TALMO"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "TALMO ${VERSION} Setup"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (c) 2027 the TALMO developers. License: MIT"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\TALMO.exe"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README.txt"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first language is the one for systems in neither; the system's language chooses.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Japanese"

LangString RemoveSettings ${LANG_ENGLISH} "Remove the settings file TALMO.INI too?$\r$\n$\r$\nIt holds your folders and your catalogue of flight plans. Choose No to keep it for a later installation."
LangString RemoveSettings ${LANG_JAPANESE} "設定ファイル TALMO.INI も削除しますか?$\r$\n$\r$\nフォルダーの設定とフライトプランのカタログが入っています。あとで再びインストールするときのために残すには [いいえ] を選んでください。"

Section "TALMO"
    SetOutPath "$INSTDIR"
    !include "${FILES}"
    SetOutPath "$INSTDIR"
    ; The settings file of a new installation is empty; one that is there is the user's.
    ${IfNot} ${FileExists} "$INSTDIR\TALMO.INI"
        FileOpen $0 "$INSTDIR\TALMO.INI" w
        FileClose $0
    ${EndIf}
    WriteUninstaller "$INSTDIR\Uninstall.exe"

    CreateDirectory "$SMPROGRAMS\TALMO"
    CreateShortCut "$SMPROGRAMS\TALMO\TALMO.lnk" "$INSTDIR\TALMO.exe" "" "$INSTDIR\TALMO.exe" 0
    CreateShortCut "$SMPROGRAMS\TALMO\README.lnk" "$INSTDIR\README.txt"

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "TALMO"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\TALMO.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; The settings file, and what a write of it that was cut short left beside it.
Function un.RemoveSettings
    Delete "$INSTDIR\TALMO.INI"
    Delete "$INSTDIR\.talmo-tmp-TALMO.INI.*"
FunctionEnd

Section "Uninstall"
    ; Only what the installer put there: a folder chosen by the user may hold more.
    !include "${REMOVE}"
    Delete "$INSTDIR\Uninstall.exe"
    Delete "$INSTDIR\TALMO.lock"
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/REMOVESETTINGS" $1
    ${IfNot} ${Errors}
        Call un.RemoveSettings
    ${ElseIf} ${FileExists} "$INSTDIR\TALMO.INI"
        ; Silent, the answer is No: the settings stay.
        MessageBox MB_YESNO|MB_ICONQUESTION "$(RemoveSettings)" /SD IDNO IDNO keep
        Call un.RemoveSettings
        keep:
    ${EndIf}
    RMDir "$INSTDIR"

    Delete "$SMPROGRAMS\TALMO\TALMO.lnk"
    Delete "$SMPROGRAMS\TALMO\README.lnk"
    RMDir "$SMPROGRAMS\TALMO"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
