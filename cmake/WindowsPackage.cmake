# The Windows packages (`cpack --preset windows`): an installer made with
# NSIS that installs into Program Files with a Start-menu entry and an
# uninstaller, and a zip of the same files.
set(CPACK_GENERATOR "NSIS;ZIP")
set(CPACK_PACKAGE_NAME GuessTheNumber)
set(CPACK_PACKAGE_VENDOR "Бортомир")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Угадай число")
set(CPACK_PACKAGE_FILE_NAME GuessTheNumber-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Угадай число")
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
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# The installer is a 64-bit Unicode program like the one it installs (the names
# are Russian, and a 64-bit Windows runs it without its 32-bit layer); CMake's
# script template has no setting for that, so it rides on the compressor line.
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma\n  Target amd64-unicode")
include(CPack)
