# What the Windows programs built with Qt load at run time besides themselves, for the install
# (windows_deploy.cmake) and, in a cross build, for running the tests under the emulator.
# The same source gives the same .exe and .dll bytes wherever and whenever it is built: no link
# time in the PE header, and the source folder's path taken out of what the compiler records.
if(MINGW)
  add_link_options(LINKER:--no-insert-timestamp)
  add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=)
endif()

if(NOT (MINGW AND SUITE_WINDOW_PROGRAMS))
  return()
endif()

# The compiler's runtime: linked dynamically, as Qt's own DLLs are, so that one copy of the C++
# runtime serves the programs and Qt.
set(SUITE_MINGW_RUNTIME_DLLS "")
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  get_filename_component(path "${path}" ABSOLUTE)
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "The compiler's runtime ${dll} was not found beside ${CMAKE_CXX_COMPILER}.")
  endif()
  list(APPEND SUITE_MINGW_RUNTIME_DLLS "${path}")
endforeach()

# Under wine, the tests find Qt's DLLs (and, through them, Qt's plugins) and the compiler's
# runtime where they are, through WINEPATH, which a small script in front of wine sets; nothing
# is copied into the build.
if(CMAKE_CROSSCOMPILING AND CMAKE_CROSSCOMPILING_EMULATOR)
  get_target_property(qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
  get_filename_component(qt_bin "${qt_core_dll}" DIRECTORY)
  set(wine_path "")
  foreach(file ${qt_core_dll} ${SUITE_MINGW_RUNTIME_DLLS})
    get_filename_component(folder "${file}" DIRECTORY)
    string(REPLACE "/" "\\" folder "Z:${folder}")
    list(APPEND wine_path "${folder}")
  endforeach()
  list(REMOVE_DUPLICATES wine_path)
  list(JOIN wine_path ";" wine_path)
  set(emulator "${CMAKE_BINARY_DIR}/wine_with_runtime.sh")
  file(CONFIGURE OUTPUT "${emulator}" CONTENT "#!/bin/sh
WINEPATH=\"@wine_path@\" exec \"@CMAKE_CROSSCOMPILING_EMULATOR@\" \"$@\"
" @ONLY)
  file(CHMOD "${emulator}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                       WORLD_READ WORLD_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${emulator}")
endif()

# Qt's offscreen platform, which the window tests use, draws text on Windows with the fonts in
# Qt's libraries folder, not the system's. Under wine they get Tahoma, the dialog font of a
# Windows desktop (wine's own, Debian's fonts-wine), through a qt.conf beside the tests, so that
# the layouts are measured with the font a Windows user sees.
if(CMAKE_CROSSCOMPILING AND BUILD_TESTING)
  set(wine_fonts /usr/share/wine/fonts)
  if(NOT EXISTS "${wine_fonts}/tahoma.ttf")
    message(FATAL_ERROR "The window tests need wine's Tahoma in ${wine_fonts}: install the package fonts-wine.")
  endif()
  file(COPY "${wine_fonts}/tahoma.ttf" "${wine_fonts}/tahomabd.ttf" DESTINATION "${CMAKE_BINARY_DIR}/test_fonts/fonts")
  get_target_property(qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
  get_filename_component(qt_bin "${qt_core_dll}" DIRECTORY)
  get_filename_component(qt_prefix "${qt_bin}" DIRECTORY)
  file(WRITE "${CMAKE_BINARY_DIR}/bin/qt.conf"
       "[Paths]\nPrefix = Z:${qt_prefix}\nLibraries = Z:${CMAKE_BINARY_DIR}/test_fonts\n")
endif()
