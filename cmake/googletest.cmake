# GoogleTest for the tests: the system's own build when there is one; otherwise (a cross build
# for Windows from Debian, say) built here from the sources that Debian's googletest package
# installs, or from SUITE_GOOGLETEST_SOURCE_DIR. Nothing is ever downloaded.
find_package(GTest QUIET)
if(NOT GTest_FOUND)
  set(SUITE_GOOGLETEST_SOURCE_DIR "/usr/src/googletest" CACHE PATH
      "GoogleTest sources, built with the tests when no installed GoogleTest fits this compiler")
  if(NOT EXISTS "${SUITE_GOOGLETEST_SOURCE_DIR}/CMakeLists.txt")
    message(FATAL_ERROR
      "The tests need GoogleTest: install it for this compiler, point SUITE_GOOGLETEST_SOURCE_DIR "
      "at its sources (Debian: package googletest), or configure with -DBUILD_TESTING=OFF.")
  endif()
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory("${SUITE_GOOGLETEST_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)
  if(NOT TARGET GTest::gtest_main)  # recent GoogleTest defines these names itself
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gtest_main ALIAS gtest_main)
  endif()
endif()
