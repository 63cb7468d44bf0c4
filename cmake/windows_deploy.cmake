# On Windows, `cmake --install` also puts what the window programs need at run time beside them:
# the Qt DLLs, the plugins they load, qt.conf and the compiler's runtime, which the console
# programs then find there too. Built with Qt's kit on Windows, Qt's own deployment tool does it;
# a cross build has no such tool, so the files are named here.
if(NOT (WIN32 AND SUITE_WINDOW_PROGRAMS))
  return()
endif()

if(NOT CMAKE_CROSSCOMPILING)
  suite_programs(window_programs window)
  list(POP_FRONT window_programs first_window)
  set(additional_windows "")
  foreach(program ${window_programs})
    string(APPEND additional_windows " \"$<TARGET_FILE_NAME:${program}>\"")
  endforeach()
  set(suite_deploy_script "${CMAKE_BINARY_DIR}/deploy_qt_runtime.cmake")
  file(GENERATE OUTPUT "${suite_deploy_script}" CONTENT "
include(\"${QT_DEPLOY_SUPPORT}\")
qt_deploy_runtime_dependencies(
    EXECUTABLE \"$<TARGET_FILE_NAME:${first_window}>\"
    ADDITIONAL_EXECUTABLES${additional_windows}
    BIN_DIR \"${SUITE_INSTALL_DIR}\"
    LIB_DIR \"${SUITE_INSTALL_DIR}\"
    PLUGINS_DIR plugins
    GENERATE_QT_CONF)
")
  install(SCRIPT "${suite_deploy_script}")
  return()
endif()

# The Qt modules the programs link, and the plugins Qt loads for them: the Windows platform, the
# native style, and the icon reader. Each with what it is, for the notice of what is shipped.
set(suite_qt_files
    "Core||Qt Core: strings, files, settings, the event loop"
    "Gui||Qt GUI: windows, painting, fonts, images"
    "Widgets||Qt Widgets: the controls of the windows"
    "QWindowsIntegrationPlugin|platforms|the Windows platform plugin"
    "QWindowsVistaStylePlugin|styles|the native Windows style"
    "QICOPlugin|imageformats|the reader of the programs' icons")
set(suite_qt_notice_files "")
foreach(entry ${suite_qt_files})
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 target)
  list(GET entry 1 plugin_folder)
  list(GET entry 2 what)
  get_target_property(file Qt6::${target} IMPORTED_LOCATION_RELEASE)
  get_filename_component(name "${file}" NAME)
  if(plugin_folder)
    install(FILES $<TARGET_FILE:Qt6::${target}> DESTINATION plugins/${plugin_folder})
    list(APPEND suite_qt_notice_files "plugins/${plugin_folder}/${name}|${what}")
  else()
    install(FILES $<TARGET_FILE:Qt6::${target}> DESTINATION ${SUITE_INSTALL_DIR})
    list(APPEND suite_qt_notice_files "${name}|${what}")
  endif()
endforeach()
install(FILES ${SUITE_MINGW_RUNTIME_DLLS} DESTINATION ${SUITE_INSTALL_DIR})
# Their licences and notices, and the suite's own, in licenses/ (windows_notices.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/windows_notices.cmake)
suite_windows_notices("${CMAKE_BINARY_DIR}/licenses" QT_FILES ${suite_qt_notice_files}
                      RUNTIME_DLLS ${SUITE_MINGW_RUNTIME_DLLS})
install(DIRECTORY "${CMAKE_BINARY_DIR}/licenses/" DESTINATION licenses)
# Qt looks for its plugins here, beside the programs, instead of in the folder Qt was built for.
file(WRITE "${CMAKE_BINARY_DIR}/qt.conf" "[Paths]\r\nPrefix = .\r\nPlugins = plugins\r\n")
install(FILES "${CMAKE_BINARY_DIR}/qt.conf" DESTINATION ${SUITE_INSTALL_DIR})
