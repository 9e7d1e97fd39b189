# The Windows packages (`cpack --preset windows`): an installer made with
# NSIS that installs into Program Files with a Start-menu entry and an
# uninstaller, and a zip of the same files.
set(CPACK_GENERATOR "NSIS;ZIP")
set(CPACK_PACKAGE_NAME GuessTheNumber)
set(CPACK_PACKAGE_VENDOR "Бортомир")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Угадай число")
set(CPACK_PACKAGE_FILE_NAME GuessTheNumber-${PROJECT_VERSION}-win64)
# The folder's name is plain ASCII, which every Windows code page can write:
# a shortcut keeps its target in the system's code page too, and under an
# English Windows (1252) one into «Program Files\Угадай число» pointed to
# «?????? ?????» and started nothing. The Start-menu folder and entry keep
# the game's name (CPACK_GAME_START_MENU_FOLDER, in the template).
set(CPACK_PACKAGE_INSTALL_DIRECTORY GuessTheNumber)
set(CPACK_GAME_START_MENU_FOLDER "Угадай число")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY GuessTheNumber)
set(CPACK_PACKAGE_EXECUTABLES Project1 "Угадай число")
# The program is installed at the top of its folder, where the Start-menu
# entry must point (CPack's default is a bin folder).
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_PACKAGE_NAME "Угадай число")
set(CPACK_NSIS_DISPLAY_NAME "Угадай число")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_INSTALLED_ICON_NAME Project1.exe)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/resources/icon.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/resources/icon.ico)
# The installer speaks the game's languages only: Russian, and English to
# those whose Windows speaks English (its prompts are written in both). CPack
# takes the script's template from the module path.
list(APPEND CMAKE_MODULE_PATH ${PROJECT_SOURCE_DIR}/cmake/nsis)
# The installer is a 64-bit Unicode program like the one it installs (the names
# are Russian, and a 64-bit Windows runs it without its 32-bit layer); CMake's
# script template has no setting for that, so it rides on the compressor line.
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma\n  Target amd64-unicode")
# The staged files' times, which the installer keeps, made those of the commit.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/StagedFileTimes.cmake)

# The licence page shows the program's own licence, taken from the package's
# copyright file, and the licence of the fonts that come with it (NSIS reads
# UTF-8 text when it starts with a byte-order mark).
file(READ ${PROJECT_SOURCE_DIR}/resources/copyright copyright)
string(REGEX MATCH "\nCopyright: ([^\n]*)" _ "${copyright}")
set(license_text "Угадай число\n\nCopyright © ${CMAKE_MATCH_1}\n\n")
string(REGEX MATCH "\nLicense: [^\n]*\n(( [^\n]*\n)+)" _ "${copyright}")
string(REGEX REPLACE "(^|\n) " "\\1" license_body "${CMAKE_MATCH_1}")
string(REPLACE "\n" " " license_body "${license_body}")
string(STRIP "${license_body}" license_body)
string(ASCII 239 187 191 bom)
set(fonts_notice "The forms' font file sserifer.fon (MS Sans Serif) comes from Wine, Copyright (C) 2004 Huw D M Davies, Dmitry Timoshkov, under the GNU Lesser General Public License, version 2.1 or later: see Fonts-LGPL-2.1.txt. The font files LiberationSans-Regular.ttf and LiberationSans-Bold.ttf (Liberation Sans) are under the SIL Open Font License 1.1: see Fonts-Liberation-OFL.txt.")
file(WRITE ${PROJECT_BINARY_DIR}/License.txt "${bom}${license_text}${license_body}\n\n${fonts_notice}\n")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_BINARY_DIR}/License.txt)
# The same text beside the program, in the installed folder and the zip.
install(FILES ${PROJECT_BINARY_DIR}/License.txt DESTINATION .)

# The uninstaller removes nothing while the game runs: it removes the program
# first, which Windows refuses while it runs, and then asks the player to
# close the game and retry, or stops with the reason (a silent uninstall
# stops, exit code 2).
# Without this the files of a running game stayed behind while the
# uninstaller and its entry were gone, and it still reported success.
# CPack reads these commands again as a CMake string, so backslashes are
# doubled, and it turns double quotes into semicolons, so the NSIS strings
# are in single quotes.
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS [=[
  StrCmp $LANGUAGE 1049 0 +4
    StrCpy $R8 'Игра «Угадай число» сейчас запущена.$\\r$\\n$\\r$\\nЗакройте её и повторите попытку, чтобы удалить игру, или отмените удаление.'
    StrCpy $R9 'Удаление отменено: игра «Угадай число» запущена.'
    Goto +3
    StrCpy $R8 'The game «Угадай число» is running.$\\r$\\n$\\r$\\nClose it and retry to remove the game, or cancel the removal.'
    StrCpy $R9 'Removal cancelled: the game «Угадай число» is running.'
  gameRunningCheck:
  ClearErrors
  Delete '$INSTDIR\\Project1.exe'
  IfErrors 0 gameRemoved
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION '$R8' /SD IDCANCEL IDRETRY gameRunningCheck
    SetErrorLevel 2
    Call un.gameSayWhy
    Abort '$R9'
  gameRemoved:
]=])

# An installed version is removed first by its own uninstaller, run silently
# in place. While the game runs that uninstaller removes nothing and ends
# with 2: the installer then asks the same question, in its own language
# (close the game and retry, or cancel), and a silent install stops at once
# with exit code 2 and the reason on the standard error.
# (CMake's own removal of an old version asked in English only, and a silent
# install waited on its box for good.)
set(CPACK_NSIS_EXTRA_PREINSTALL_COMMANDS [=[
  StrCmp $LANGUAGE 1049 0 gameInstallEnglish
    StrCpy $R8 'Игра «Угадай число» сейчас запущена.$\\r$\\n$\\r$\\nЗакройте её и повторите попытку, чтобы установить игру, или отмените установку.'
    StrCpy $R9 'Установка отменена: игра «Угадай число» запущена.'
    StrCpy $R7 'Установка отменена: прежнюю версию игры «Угадай число» удалить не удалось.'
    Goto gameInstallTexts
  gameInstallEnglish:
    StrCpy $R8 'The game «Угадай число» is running.$\\r$\\n$\\r$\\nClose it and retry to install the game, or cancel the installation.'
    StrCpy $R9 'Installation cancelled: the game «Угадай число» is running.'
    StrCpy $R7 'Installation cancelled: the installed version of «Угадай число» could not be removed.'
  gameInstallTexts:
  ReadRegStr $3 SHCTX 'Software\\Бортомир\\GuessTheNumber' ''
  StrCmp $3 '' gameOldGone
  IfFileExists '$3\\Uninstall.exe' 0 gameOldGone
  IntFmt $5 '%c' 34
  gameOldRemove:
    ClearErrors
    SetDetailsPrint none
    ExecWait '$5$3\\Uninstall.exe$5 /S _?=$3' $2
    SetDetailsPrint lastused
    IfErrors gameOldFailed
    StrCmp $2 0 gameOldRemoved
    IfFileExists '$3\\Project1.exe' 0 gameOldFailed
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION '$R8' /SD IDCANCEL IDRETRY gameOldRemove
    SetErrorLevel 2
    Call gameSayWhy
    Abort '$R9'
  gameOldFailed:
    StrCpy $R9 $R7
    MessageBox MB_OK|MB_ICONSTOP '$R9' /SD IDOK
    SetErrorLevel 2
    Call gameSayWhy
    Abort '$R9'
  gameOldRemoved:
    Delete '$3\\Uninstall.exe'
    RMDir '$3'
    SetOutPath '$INSTDIR'
  gameOldGone:
]=])
# gameSayWhy writes the reason a silent run stopped ($R9) to the standard
# error of the command that started it: through the console's own call where
# there is a console, as UTF-8 bytes where it is a pipe or a file.
set(say_why [=[
Function PREFIXgameSayWhy
  IfSilent 0 gameSaid
  System::Call 'kernel32::AttachConsole(i -1)'
  System::Call 'kernel32::GetStdHandle(i -12) p.r0'
  StrCmp $0 0 gameSaid
  StrCmp $0 -1 gameSaid
  StrCpy $6 '$R9$\\r$\\n'
  StrLen $1 $6
  System::Call 'kernel32::GetConsoleMode(p r0, *i .r2) i.r3'
  StrCmp $3 0 gameSayBytes
    System::Call 'kernel32::WriteConsoleW(p r0, w r6, i r1, *i .r2, p 0)'
    Goto gameSaid
  gameSayBytes:
    System::Call 'kernel32::WideCharToMultiByte(i 65001, i 0, w r6, i -1, p 0, i 0, p 0, p 0) i.r1'
    System::Alloc $1
    Pop $4
    System::Call 'kernel32::WideCharToMultiByte(i 65001, i 0, w r6, i -1, p r4, i r1, p 0, p 0)'
    IntOp $1 $1 - 1
    System::Call 'kernel32::WriteFile(p r0, p r4, i r1, *i .r2, p 0)'
    System::Free $4
  gameSaid:
FunctionEnd
]=])
string(REPLACE PREFIX "" install_say_why "${say_why}")
string(REPLACE PREFIX "un." uninstall_say_why "${say_why}")
# The installer keeps its settings under the vendor's key; the uninstaller
# removes that key's own entry, and here the vendor's key when nothing else
# is left in it.
set(CPACK_NSIS_DEFINES "Function un.onUninstSuccess
  DeleteRegKey /ifempty SHCTX 'Software\\\\${CPACK_PACKAGE_VENDOR}'
FunctionEnd
${install_say_why}${uninstall_say_why}")
include(CPack)
