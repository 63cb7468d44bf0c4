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
# native style, and the icon reader.
install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
              ${SUITE_MINGW_RUNTIME_DLLS}
        DESTINATION ${SUITE_INSTALL_DIR})
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION plugins/platforms)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION plugins/styles)
install(FILES $<TARGET_FILE:Qt6::QICOPlugin> DESTINATION plugins/imageformats)
# Qt looks for its plugins here, beside the programs, instead of in the folder Qt was built for.
file(WRITE "${CMAKE_BINARY_DIR}/qt.conf" "[Paths]\r\nPrefix = .\r\nPlugins = plugins\r\n")
install(FILES "${CMAKE_BINARY_DIR}/qt.conf" DESTINATION ${SUITE_INSTALL_DIR})
