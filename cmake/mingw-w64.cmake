# Cross-compiling for 64-bit Windows from Debian with MinGW-w64 (package g++-mingw-w64-x86-64-posix):
# the presets windows (with Qt for MinGW, which chain-loads this file) and windows-console; and
# Qt for MinGW itself (scripts/windows_qt.sh). Tests then run under wine, when it is installed.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
# The archiver of the same binutils: the host's would be taken otherwise.
set(CMAKE_AR /usr/bin/x86_64-w64-mingw32-ar)
set(CMAKE_RANLIB /usr/bin/x86_64-w64-mingw32-ranlib)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Debian has no Qt for MinGW: alone, this file serves the console programs, u2d and the libraries
# without Qt, and their tests (SUITE_WINDOW_PROGRAMS=OFF, the preset windows-console).

# The programs are 64-bit, and so must be the wine programs that they start (cmd): the tests run
# with wine's 64-bit loader, which Debian keeps off the PATH. The command wine is the 32-bit loader
# where wine32 is installed beside wine64 (as Debian's wine documentation has it), and would run
# the 32-bit builds of wine's own programs.
find_program(SUITE_WINE64 NAMES wine64 wine PATHS /usr/lib/wine)
if(SUITE_WINE64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${SUITE_WINE64})
endif()
