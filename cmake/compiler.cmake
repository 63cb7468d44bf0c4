# What the suite demands of the compiler, checked at configure time so that an unsupported
# toolchain fails with a reason instead of building programs that compute other cents.

# The engines' money and scoring arithmetic is defined on x87 extended precision: rounding a
# product to a 53-bit double instead of a 64-bit significand moves results by a cent. MSVC (and
# clang-cl, which follows its ABI) has no such long double, on any processor.
if(MSVC)
  message(FATAL_ERROR
    "MSVC is not supported: its long double has a 53-bit significand, and the card and fitness "
    "engines compute in 64-bit-significand extended precision, so their results would differ by "
    "cents and points. Build with MinGW-w64 (GCC) on Windows, or g++ or clang on Linux x86-64.")
endif()

include(CheckCXXSourceCompiles)
check_cxx_source_compiles([=[
  #include <limits>
  static_assert(std::numeric_limits<long double>::digits == 64);
  int main() { return 0; }
]=] SUITE_LONG_DOUBLE_IS_EXTENDED)
if(NOT SUITE_LONG_DOUBLE_IS_EXTENDED)
  message(FATAL_ERROR
    "This compiler's long double does not have a 64-bit significand (x87 extended precision). "
    "The engines' results depend on it. Use g++ or clang for x86-64 Linux, or MinGW-w64 for "
    "x86-64 Windows.")
endif()

# Warnings are errors in every build: a bool result ignored against [[nodiscard]] or a narrowing
# that would move a cent then stops the build instead of scrolling past. Off only to try a new
# compiler (-DSUITE_WARNINGS_AS_ERRORS=OFF), never in a preset.
option(SUITE_WARNINGS_AS_ERRORS "Treat every compiler warning as an error" ON)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options(-Wall -Wextra -Wpedantic)
  if(SUITE_WARNINGS_AS_ERRORS)
    add_compile_options(-Werror)
  endif()
endif()

# Without Qt nothing brings the MinGW runtime DLLs along, so each program carries its own and runs
# from any folder. With Qt, the deployment at install time copies them beside the programs.
if(MINGW AND NOT SUITE_WINDOW_PROGRAMS)
  add_link_options(-static)
endif()

if(SUITE_SANITIZE)
  if(WIN32 OR NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    message(FATAL_ERROR
      "SUITE_SANITIZE needs AddressSanitizer and UndefinedBehaviorSanitizer, which g++ and clang "
      "have on Linux only; configure without it here.")
  endif()
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
