# The installer's script: CMake's own NSIS template with these changes, made at configure time so
# that it follows the CMake that builds it. A change whose text is no longer found in the template
# stops the configuration, rather than leaving an installer without it.
#   - a 64-bit Unicode installer, as the programs are (and as 64-bit wine runs it);
#   - an administrator installs for all users, anyone else for themselves, without elevation;
#   - installed for one user, into that user's own programs folder rather than Documents;
#   - the page file that cpack writes at each packing is kept without its time (in both places
#     the installer holds it), so that two packings of one build give the same installer.
set(suite_nsis_shipped "${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in")
if(NOT EXISTS "${suite_nsis_shipped}")
  message(FATAL_ERROR "CMake's NSIS template is not at ${suite_nsis_shipped}; the installer's script is made from it.")
endif()
file(READ "${suite_nsis_shipped}" suite_nsis_template)

# suite_nsis_change(OLD NEW): OLD, found exactly once in the template, becomes NEW.
function(suite_nsis_change old new)
  string(FIND "${suite_nsis_template}" "${old}" first)
  string(FIND "${suite_nsis_template}" "${old}" last REVERSE)
  if(first EQUAL -1 OR NOT first EQUAL last)
    message(FATAL_ERROR "CMake's NSIS template (${suite_nsis_shipped}) no longer holds, once, the text\n${old}\n"
                        "that cmake/nsis_template.cmake changes: look at the new template and change the script.")
  endif()
  string(REPLACE "${old}" "${new}" changed "${suite_nsis_template}")
  set(suite_nsis_template "${changed}" PARENT_SCOPE)
endfunction()

suite_nsis_change(";--------------------------------\n;Include Modern UI\n"
  ";--------------------------------\n; 64-bit and Unicode, as the programs are (and as 64-bit wine runs it).\n  Target amd64-unicode\n\n;Include Modern UI\n")
suite_nsis_change("  ;Require administrator access\n  RequestExecutionLevel admin\n"
  "  ;Require administrator access\n  ; An administrator installs for all users; anyone else for themselves, without elevation.\n  RequestExecutionLevel highest\n")
suite_nsis_change("StrCpy $INSTDIR \"$DOCUMENTS\\@CPACK_PACKAGE_INSTALL_DIRECTORY@\""
  "StrCpy $INSTDIR \"$LOCALAPPDATA\\Programs\\@CPACK_PACKAGE_INSTALL_DIRECTORY@\"")
suite_nsis_change("  ReserveFile \"NSIS.InstallOptions.ini\"\n"
  "  ; Written by cpack at each packing: kept without its time, which would make each installer differ.\n  SetDateSave off\n  ReserveFile \"NSIS.InstallOptions.ini\"\n  SetDateSave on\n")
suite_nsis_change("    !insertmacro MUI_INSTALLOPTIONS_EXTRACT \"NSIS.InstallOptions.ini\"\n"
  "    SetDateSave off\n    !insertmacro MUI_INSTALLOPTIONS_EXTRACT \"NSIS.InstallOptions.ini\"\n    SetDateSave on\n")

# cpack looks for NSIS.template.in in CPACK_MODULE_PATH.
# Written as is (cpack fills in the @VARIABLES@), and only when it changed.
set(suite_nsis_dir "${CMAKE_BINARY_DIR}/nsis")
file(WRITE "${suite_nsis_dir}/NSIS.template.in.new" "${suite_nsis_template}")
file(COPY_FILE "${suite_nsis_dir}/NSIS.template.in.new" "${suite_nsis_dir}/NSIS.template.in" ONLY_IF_DIFFERENT)
file(REMOVE "${suite_nsis_dir}/NSIS.template.in.new")
