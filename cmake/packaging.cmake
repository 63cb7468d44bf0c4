# The packages `cpack` makes from the install: on Linux a Debian package (cpack -G DEB) of the
# desktop layout, on Windows what cmake/packaging_windows.cmake adds. Included last, once every
# install rule is known.
set(CPACK_PACKAGE_NAME "${SUITE_PACKAGE_NAME}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Calculator suite developers")
set(CPACK_PACKAGE_CONTACT "${SUITE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "personal calculators: card payoff, fitness test scores, date countdown")
# Lines of at most 80 characters, as Debian's package descriptions have them.
set(CPACK_PACKAGE_DESCRIPTION
    "Small programs for one person at their own computer: a credit card payoff
planner (mervak, with the window mervak_win) and a fitness test scorer (vemo,
with the window vemo_gui), each a console engine with a window front-end, and
a date countdown (sendral). The windows are in the desktop's menu and keep
their files in the user's data folder.")
set(CPACK_STRIP_FILES ON)

if(NOT WIN32)
  set(CPACK_GENERATOR "DEB")
  set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION "utils")
  set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
  # The libraries the programs link, found by dpkg-shlibdeps.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # After CPACK_STRIP_FILES, the sections a plain strip leaves (packaging_strip.cmake).
  set(CPACK_SUITE_STRIP "${CMAKE_STRIP}")
  set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/packaging_strip.cmake")
  # The window programs open their reports with xdg-open, which no shared library names.
  if(SUITE_WINDOW_PROGRAMS)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "xdg-utils")
  endif()
  if(SUITE_SOURCE_URL)
    set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${SUITE_SOURCE_URL}")
  endif()
endif()

if(WIN32 AND EXISTS "${CMAKE_CURRENT_LIST_DIR}/packaging_windows.cmake")
  include("${CMAKE_CURRENT_LIST_DIR}/packaging_windows.cmake")
endif()

include(CPack)
