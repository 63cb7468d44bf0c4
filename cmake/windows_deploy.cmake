# On Windows, `cmake --install` also puts what the window programs need at run time beside them:
# the Qt DLLs, the platform plugin and the compiler's runtime, through Qt's own deployment tool.
# The console programs find the compiler's runtime there too.
if(NOT (WIN32 AND SUITE_WINDOW_PROGRAMS))
  return()
endif()
set(suite_deploy_script "${CMAKE_BINARY_DIR}/deploy_qt_runtime.cmake")
file(GENERATE OUTPUT "${suite_deploy_script}" CONTENT "
include(\"${QT_DEPLOY_SUPPORT}\")
qt_deploy_runtime_dependencies(
    EXECUTABLE \"$<TARGET_FILE_NAME:mervak_win>\"
    ADDITIONAL_EXECUTABLES \"$<TARGET_FILE_NAME:vemo_gui>\" \"$<TARGET_FILE_NAME:sendral>\"
    BIN_DIR \"${SUITE_INSTALL_DIR}\"
    LIB_DIR \"${SUITE_INSTALL_DIR}\"
    PLUGINS_DIR plugins
    GENERATE_QT_CONF)
")
install(SCRIPT "${suite_deploy_script}")
