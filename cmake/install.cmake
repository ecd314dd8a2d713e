# What `cmake --install` puts on the system: the game, its menu entry, its
# icon, its AppStream metadata and its copyright. Nothing else is installed.

set(porukano_data ${PROJECT_SOURCE_DIR}/data)

# The icon exists once, as an SVG; the fixed-size PNGs that menus and docks
# ask for are rendered from it at build time.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(porukano_icon_svg ${porukano_data}/icons/${PORUKANO_APP_ID}.svg)
set(porukano_icon_dir ${PROJECT_BINARY_DIR}/icons/hicolor)
set(porukano_icon_pngs)
foreach(size IN ITEMS 16 32 48 64 128 256)
    set(png ${porukano_icon_dir}/${size}x${size}/apps/${PORUKANO_APP_ID}.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${porukano_icon_dir}/${size}x${size}/apps
        COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --output=${png} ${porukano_icon_svg}
        DEPENDS ${porukano_icon_svg}
        COMMENT "Rendering the ${size} px icon"
        VERBATIM)
    list(APPEND porukano_icon_pngs ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(porukano_icons ALL DEPENDS ${porukano_icon_pngs})

set(PORUKANO_METAINFO ${PROJECT_BINARY_DIR}/${PORUKANO_APP_ID}.metainfo.xml)
configure_file(${porukano_data}/${PORUKANO_APP_ID}.metainfo.xml.in ${PORUKANO_METAINFO} @ONLY)

install(TARGETS porukano RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${porukano_data}/${PORUKANO_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PORUKANO_METAINFO}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${porukano_icon_svg}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${porukano_data}/copyright
    DESTINATION ${CMAKE_INSTALL_DOCDIR})
