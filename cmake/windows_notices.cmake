# The licences and notices of what the Windows install folder ships beside the suite's own
# programs, written at configure time into a licenses/ folder that is installed with them (so it is
# in the zip and the installer too): the suite's licence, the LGPL 3 and GPL 3 texts Qt comes
# under, a notice of the Qt DLLs and plugins, where their source is and that they may be replaced,
# the notices of the third-party code inside Qt (from Qt's own attribution files, third_party/qt),
# and the MinGW-w64 runtime's licences, from the copyright files of the Debian packages the
# runtime DLLs come from.
#
# suite_windows_notices(OUT_DIR QT_FILES <dll|what>... RUNTIME_DLLS <path>...)
#   QT_FILES: each Qt file as it lies in the install folder, with what it is.
function(suite_windows_notices out_dir)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "QT_FILES;RUNTIME_DLLS")
  set(third_party "${PROJECT_SOURCE_DIR}/third_party/qt")
  file(REMOVE_RECURSE "${out_dir}")
  file(MAKE_DIRECTORY "${out_dir}/qt-source")

  # --- The suite's own licence and the GNU texts, as their sources have them ------------------
  file(COPY_FILE "${PROJECT_SOURCE_DIR}/LICENSE" "${out_dir}/Calculator-Suite-LICENSE.txt")
  file(COPY_FILE "${third_party}/LICENSES/LGPL-3.0-only.txt" "${out_dir}/LGPL-3.0.txt")
  file(COPY_FILE "${third_party}/LICENSES/GPL-3.0-only.txt" "${out_dir}/GPL-3.0.txt")

  # --- Qt: what is shipped, under which licence, where its source is ----------------------------
  # The source package's version is the one scripts/qt_source.sh fetches.
  file(STRINGS "${PROJECT_SOURCE_DIR}/scripts/qt_source.sh" line REGEX "^debian_version=")
  string(REGEX REPLACE "^debian_version=" "" debian_version "${line}")
  file(GLOB patches RELATIVE "${third_party}/patches" "${third_party}/patches/*.patch")
  list(SORT patches)
  foreach(file ${patches})
    file(COPY_FILE "${third_party}/patches/${file}" "${out_dir}/qt-source/${file}")
  endforeach()
  foreach(script windows_qt.sh qt_source.sh)
    file(COPY_FILE "${PROJECT_SOURCE_DIR}/scripts/${script}" "${out_dir}/qt-source/${script}")
  endforeach()
  set(listing "")
  foreach(entry ${arg_QT_FILES})
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 file)
    list(GET entry 1 what)
    string(APPEND listing "  ${file}\n      ${what}\n")
  endforeach()
  list(JOIN patches "\n  qt-source/" patch_lines)
  file(WRITE "${out_dir}/Qt.txt" "Qt ${Qt6_VERSION}

The window programs (mervak_win.exe, vemo_gui.exe, sendral.exe) use the Qt toolkit, version
${Qt6_VERSION} (its qtbase module), by The Qt Company Ltd. and other contributors, under the GNU
Lesser General Public License version 3: LGPL-3.0.txt in this folder, with GPL-3.0.txt, the GNU
General Public License version 3 that it adds its permissions to. Qt's files in this folder:

${listing}
THE SOURCE. These files were built from Debian's source package qt6-base, version
${debian_version} (Debian 12; `apt-get source qt6-base=${debian_version}` fetches it), with
the changes in the patch files

  qt-source/${patch_lines}

applied in that order, by the script qt-source/windows_qt.sh (qt-source/qt_source.sh fetches
the source and applies the patches), with Debian's MinGW-w64 cross compiler (GCC 12, posix
threads). The script's configure line lists the parts of Qt that were built. The same source
and build files are also given on request, at no more than the cost of sending them, by the
suite's authors.

REPLACING QT. You may replace these DLLs and plugins with your own build of Qt ${Qt6_VERSION}, from
this source with your own changes or from another source, built with a compatible compiler
(MinGW-w64 GCC, 64-bit): the programs load Qt from their own folder each time they start, and
qt.conf beside them tells Qt where its plugins are. The suite's licence lets you change the
programs themselves too.

THIRD-PARTY CODE. Qt carries code of other authors inside these DLLs; their notices are in
Qt-third-party.txt.
")

  # --- The third-party code inside Qt: Qt's attribution files, for the parts this build has ----
  set(notices "Third-party code inside Qt ${Qt6_VERSION}

Qt's DLLs in this folder contain the following code of other authors, each under its own
licence. Each entry comes from Qt's attribution file (qt_attribution.json) for that code.
")
  file(STRINGS "${third_party}/included.txt" included REGEX "^[^#]")
  foreach(line ${included})
    string(REGEX MATCH "^[^ ]+" folder "${line}")
    file(READ "${third_party}/attributions/${folder}/qt_attribution.json" json)
    # One entry or a list of them.
    string(JSON type TYPE "${json}")
    if(NOT type STREQUAL "ARRAY")
      set(json "[${json}]")
    endif()
    string(JSON count LENGTH "${json}")
    set(index 0)
    while(index LESS count)
      string(JSON entry GET "${json}" ${index})
      math(EXPR index "${index} + 1")
      foreach(field Name Version QtUsage Homepage License LicenseId Copyright LicenseFile)
        string(JSON value ERROR_VARIABLE missing GET "${entry}" ${field})
        if(missing)
          set(value "")
        endif()
        set(${field} "${value}")
      endforeach()
      string(APPEND notices "\n\n======== ${Name}")
      if(Version)
        string(APPEND notices ", version ${Version}")
      endif()
      string(APPEND notices " ========\n\nUsed: ${QtUsage}\n")
      if(Homepage)
        string(APPEND notices "Home page: ${Homepage}\n")
      endif()
      string(APPEND notices "Licence: ${License}")
      if(LicenseId)
        string(APPEND notices " (${LicenseId})")
      endif()
      string(APPEND notices "\n\n${Copyright}\n")
      if(LicenseFile)
        file(READ "${third_party}/attributions/${folder}/${LicenseFile}" text)
        string(APPEND notices "\n${text}")
      endif()
    endwhile()
    # Files the licence file sends the reader to.
    string(REGEX REPLACE "^[^ ]+ *" "" extras "${line}")
    separate_arguments(extras UNIX_COMMAND "${extras}")
    foreach(extra ${extras})
      file(READ "${third_party}/attributions/${folder}/${extra}" text)
      string(APPEND notices "\n---- ${extra} ----\n\n${text}")
    endforeach()
  endforeach()
  file(WRITE "${out_dir}/Qt-third-party.txt" "${notices}")

  # --- The MinGW-w64 runtime: each DLL with its Debian package's copyright file ---------------
  set(runtime "The MinGW-w64 runtime

The programs and Qt load these DLLs of the compiler's runtime, copied from Debian's MinGW-w64
cross compiler packages. Each package's copyright file, as Debian ships it, follows the list.
")
  set(packages "")
  foreach(dll ${arg_RUNTIME_DLLS})
    file(REAL_PATH "${dll}" real)
    execute_process(COMMAND dpkg-query -S "${real}" OUTPUT_VARIABLE owner RESULT_VARIABLE status
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "No Debian package owns ${real}: its licence cannot be named.")
    endif()
    string(REGEX REPLACE ":.*" "" package "${owner}")
    execute_process(COMMAND dpkg-query -W "-f=\${Version}" "${package}" OUTPUT_VARIABLE version)
    get_filename_component(name "${dll}" NAME)
    string(APPEND runtime "\n  ${name}\n      from the Debian package ${package} ${version}")
    list(APPEND packages "${package}")
  endforeach()
  list(REMOVE_DUPLICATES packages)
  foreach(package ${packages})
    set(copyright "/usr/share/doc/${package}/copyright")
    if(NOT EXISTS "${copyright}")
      message(FATAL_ERROR "The copyright file of ${package} (${copyright}) is missing.")
    endif()
    file(READ "${copyright}" text)
    string(APPEND runtime "\n\n\n======== ${package}: ${copyright} ========\n\n${text}")
  endforeach()
  file(WRITE "${out_dir}/MinGW-w64-runtime.txt" "${runtime}")
endfunction()
