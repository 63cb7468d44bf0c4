# Run by cpack on the staged files before it packs them (CPACK_PRE_BUILD_SCRIPTS): gives every
# file and folder the release time of SOURCE_DATE_EPOCH when it is set, as the zip and the
# installer keep each file's time; without it the files keep the times of the build.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH} OR NOT CMAKE_HOST_UNIX)
  return()
endif()
file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
list(APPEND staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
foreach(path ${staged})
  execute_process(COMMAND touch -h -d "@$ENV{SOURCE_DATE_EPOCH}" "${path}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "Could not set the time of ${path} (${status}).")
  endif()
endforeach()
