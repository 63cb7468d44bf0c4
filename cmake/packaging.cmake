# What `cpack` makes of the install folder. Included last from the top CMakeLists.txt, once every
# install rule is known.
set(CPACK_PACKAGE_NAME "calculator-suite")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Calculator Suite")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Personal calculators: a credit card payoff planner, a fitness test scorer and a date countdown")
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/packaging_windows.cmake)
endif()
include(CPack)
