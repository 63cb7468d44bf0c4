# What a Windows user downloads: an installer (NSIS) and a zip of the install folder, the programs
# side by side with what they load at run time (windows_deploy.cmake).
set(CPACK_GENERATOR "NSIS;ZIP")
# The files' times in both: the release's (packaging_times.cmake).
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/packaging_times.cmake")
# The NSIS lines below hold quotes, backslashes and dollars that must reach the script as written.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Calculator Suite")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Calculator Suite")
set(CPACK_NSIS_PACKAGE_NAME "Calculator Suite")
set(CPACK_NSIS_DISPLAY_NAME "Calculator Suite")
# CMake's own script with our changes (nsis_template.cmake): a 64-bit installer, for all users when
# an administrator installs, otherwise for the one user under their own programs folder.
include(${CMAKE_CURRENT_LIST_DIR}/nsis_template.cmake)
set(CPACK_MODULE_PATH ${suite_nsis_dir})
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_INSTALLED_ICON_NAME "mervak_win.exe")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
# The installer's licence page: the suite's own licence, with the line ends a Windows edit control
# shows. The notices of what else is installed are in the install folder's licenses/.
file(READ "${PROJECT_SOURCE_DIR}/LICENSE" suite_licence)
string(REPLACE "\n" "\r\n" suite_licence "${suite_licence}")
file(WRITE "${CMAKE_BINARY_DIR}/LICENSE.txt" "${suite_licence}")
set(CPACK_RESOURCE_FILE_LICENSE "${CMAKE_BINARY_DIR}/LICENSE.txt")

# A Start-menu shortcut for each window, with the program's own icon. The shortcuts start the
# programs with "--user-data", as the desktop entries do on Linux: each keeps its working files
# (temp.bat, out.txt, vemo.ini, sendral.ini ...) in a folder of its own under the user's local
# application data, %LOCALAPPDATA%\Calculator Suite\PROGRAM (window_kit/working_folder.h), never in
# Documents, nor in the install folder, which belongs to the installer. Their working folder is
# written as %LOCALAPPDATA%, which Windows expands for whoever uses the shortcut, so an install for
# all users serves each user in their own folders (NSIS takes it from $OUTDIR).
suite_entry_programs(suite_shortcuts)
set(CPACK_NSIS_CREATE_ICONS_EXTRA "  StrCpy $OUTDIR \"%LOCALAPPDATA%\"\n")
set(CPACK_NSIS_DELETE_ICONS_EXTRA "")
foreach(program ${suite_shortcuts})
  get_target_property(title ${program} SUITE_PROGRAM_ENTRY)
  string(APPEND CPACK_NSIS_CREATE_ICONS_EXTRA
    "  CreateShortCut \"$SMPROGRAMS\\$STARTMENU_FOLDER\\${title}.lnk\" \"$INSTDIR\\${program}.exe\" \"--user-data\" \"$INSTDIR\\${program}.exe\" 0\n")
  string(APPEND CPACK_NSIS_DELETE_ICONS_EXTRA "  Delete \"$SMPROGRAMS\\$MUI_TEMP\\${title}.lnk\"\n")
endforeach()
string(APPEND CPACK_NSIS_CREATE_ICONS_EXTRA "  SetOutPath \"$INSTDIR\"\n")
