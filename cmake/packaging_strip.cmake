# Run by cpack on the staged files before it packs them (CPACK_PRE_BUILD_SCRIPTS): takes out of
# every ELF program the sections the programs never read and Debian's own packages leave out, the
# compilers' names (.comment) and the bare notes (.note), as dh_strip does.
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(file ${staged})
  if(IS_SYMLINK "${file}")
    continue()
  endif()
  file(READ "${file}" magic LIMIT 4 HEX)
  if(NOT magic STREQUAL "7f454c46")
    continue()
  endif()
  execute_process(COMMAND "${CPACK_SUITE_STRIP}" --remove-section=.comment --remove-section=.note "${file}"
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "Could not strip ${file} (${status}).")
  endif()
endforeach()
