# The window programs' icons: each drawn once, as desktop/PROGRAM.svg, and rendered at build time
# into the sizes the desktops ask for. The window shows them from a Qt resource; on Windows they
# also become the .exe's icon resource, which Explorer shows; on Linux they go into the hicolor
# theme, beside the SVG itself.

# 256 is the largest size Windows and the desktops' launchers use.
set(SUITE_ICON_SIZES 16 22 24 32 48 64 128 256)
find_program(SUITE_RSVG_CONVERT rsvg-convert REQUIRED)
if(WIN32)
  # The .ico holds the PNG renderings; icotool stores the 256-pixel one as PNG, as Windows expects.
  find_program(SUITE_ICOTOOL icotool REQUIRED)
  enable_language(RC)
endif()

# suite_window_icon(TARGET): TARGET's icon from desktop/TARGET.svg, in its resources (":/icon/SIZE/
# TARGET.png"), on Windows in its .exe, and installed where the layout wants icons.
function(suite_window_icon target)
  set(svg "${PROJECT_SOURCE_DIR}/desktop/${target}.svg")
  set(dir "${CMAKE_CURRENT_BINARY_DIR}/icon")
  set(pngs "")
  foreach(size ${SUITE_ICON_SIZES})
    set(png "${dir}/${size}/${target}.png")
    add_custom_command(OUTPUT "${png}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${dir}/${size}"
      COMMAND ${SUITE_RSVG_CONVERT} --width=${size} --height=${size} --output=${png} ${svg}
      DEPENDS "${svg}"
      COMMENT "Rendering the ${size} px icon of ${target}"
      VERBATIM)
    list(APPEND pngs "${png}")
    if(SUITE_INSTALL_LAYOUT STREQUAL "desktop")
      install(FILES "${png}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
    endif()
  endforeach()
  qt_add_resources(${target} "${target}_icon" PREFIX "/icon" BASE "${dir}" FILES ${pngs})
  if(SUITE_INSTALL_LAYOUT STREQUAL "desktop")
    install(FILES "${svg}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
  endif()

  if(WIN32)
    set(ico "${dir}/${target}.ico")
    set(small_pngs ${pngs})
    list(FILTER small_pngs EXCLUDE REGEX "/256/")
    add_custom_command(OUTPUT "${ico}"
      COMMAND ${SUITE_ICOTOOL} --create --output=${ico} ${small_pngs} --raw=${dir}/256/${target}.png
      DEPENDS ${pngs}
      COMMENT "Making the Windows icon of ${target}"
      VERBATIM)
    # Resource id 1 of type ICON: the first icon group, which Explorer and the window take.
    set(rc "${dir}/${target}.rc")
    file(CONFIGURE OUTPUT "${rc}" CONTENT "1 ICON \"@ico@\"\n" @ONLY)
    set_source_files_properties("${rc}" PROPERTIES OBJECT_DEPENDS "${ico}")
    target_sources(${target} PRIVATE "${rc}")
  endif()
endfunction()
