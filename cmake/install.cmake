# What `cmake --install` puts on the system: the game, its menu entry, its
# icon, its AppStream metadata, its manual page in English and Japanese, its
# changelog and its copyright. Nothing else is installed.

set(porukano_data ${PROJECT_SOURCE_DIR}/data)

# Folders are made rwxr-xr-x whatever the umask of the one installing or
# packaging: a normal user's is 002 on Debian 13, which would leave them
# group-writable.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Debian keeps games in <prefix>/games; a relative folder is taken under the
# prefix, so a package and `cmake --install --prefix ~/.local` agree.
set(PORUKANO_INSTALL_GAMESDIR games CACHE STRING
    "Folder the game's program is installed in, relative to the prefix or absolute")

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

# AppStream 1.0 names the developer in <developer id="…"><name> and calls the
# older <developer_name> deprecated; AppStream 0.16 (Debian 12) knows only the
# older tag. The metadata takes the form that the AppStream found here reads,
# the newer one where none is found. Its banner is translated ("AppStream
# バージョン: 0.16.1"), so it is read in the C locale; LANGUAGE would
# outrank even that.
set(porukano_developer "The Porukano developers")
find_program(APPSTREAMCLI appstreamcli)
set(porukano_appstream_version 1.0)
if(APPSTREAMCLI)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=LANGUAGE LC_ALL=C ${APPSTREAMCLI} --version
        OUTPUT_VARIABLE porukano_appstream_banner ERROR_QUIET)
    if(porukano_appstream_banner MATCHES "version: ([0-9]+\\.[0-9]+)")
        set(porukano_appstream_version ${CMAKE_MATCH_1})
    endif()
endif()
if(porukano_appstream_version VERSION_LESS 1.0)
    set(PORUKANO_METAINFO_DEVELOPER "<developer_name>${porukano_developer}</developer_name>")
else()
    set(PORUKANO_METAINFO_DEVELOPER
        "<developer id=\"org.example\">\n    <name>${porukano_developer}</name>\n  </developer>")
endif()
set(PORUKANO_METAINFO ${PROJECT_BINARY_DIR}/${PORUKANO_APP_ID}.metainfo.xml)
configure_file(${porukano_data}/${PORUKANO_APP_ID}.metainfo.xml.in ${PORUKANO_METAINFO} @ONLY)

# The manual pages and the changelog are compressed as Debian ships them:
# at the highest level, without a name or a time stamp.
find_program(GZIP gzip REQUIRED)
set(porukano_gzipped)
function(porukano_gzip plain)
    add_custom_command(OUTPUT ${plain}.gz
        COMMAND ${GZIP} -9 --no-name --force --keep ${plain}
        DEPENDS ${plain}
        VERBATIM)
    set(porukano_gzipped ${porukano_gzipped} ${plain}.gz PARENT_SCOPE)
endfunction()

# The changelog names this release; a version without its entry stops here.
set(porukano_changelog ${porukano_data}/changelog)
file(STRINGS ${porukano_changelog} porukano_changelog_head LIMIT_COUNT 1)
if(NOT porukano_changelog_head MATCHES "^porukano \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "data/changelog begins with '${porukano_changelog_head}', "
        "not with an entry for version ${PROJECT_VERSION}")
endif()
set(PORUKANO_CHANGELOG ${PROJECT_BINARY_DIR}/doc/changelog)
configure_file(${porukano_changelog} ${PORUKANO_CHANGELOG} COPYONLY)
porukano_gzip(${PORUKANO_CHANGELOG})

set(PORUKANO_MANUAL_PAGES)
foreach(language IN ITEMS en ja)
    if(language STREQUAL en)
        set(subdir "")
    else()
        set(subdir ${language}/)
    endif()
    set(page ${PROJECT_BINARY_DIR}/man/${language}/porukano.6)
    configure_file(${porukano_data}/man/${subdir}porukano.6.in ${page} @ONLY)
    porukano_gzip(${page})
    list(APPEND PORUKANO_MANUAL_PAGES ${page})
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/${subdir}man6)
endforeach()
add_custom_target(porukano_gzipped ALL DEPENDS ${porukano_gzipped})

install(TARGETS porukano RUNTIME DESTINATION ${PORUKANO_INSTALL_GAMESDIR})

# The menu entry starts the game by its full path, since a games folder under
# a prefix such as ~/.local is on nobody's PATH. The prefix is known only when
# installing (`cmake --install --prefix`, cpack), so the entry is written then.
set(PORUKANO_DESKTOP_TEMPLATE ${porukano_data}/${PORUKANO_APP_ID}.desktop.in)
install(CODE "
    set(porukano_desktop_template [[${PORUKANO_DESKTOP_TEMPLATE}]])
    set(porukano_desktop_entry [[${PROJECT_BINARY_DIR}/install/${PORUKANO_APP_ID}.desktop]])
    set(porukano_gamesdir [[${PORUKANO_INSTALL_GAMESDIR}]])
    set(PORUKANO_WINDOW_CLASS [[${PORUKANO_WINDOW_CLASS}]])
    set(porukano_applications_dir [[${CMAKE_INSTALL_DATADIR}/applications]])
    include([[${PROJECT_SOURCE_DIR}/cmake/desktop_entry.cmake]])
")
# The same entry for the build's own prefix, which the tests validate.
set(PORUKANO_DESKTOP_ENTRY ${PROJECT_BINARY_DIR}/${PORUKANO_APP_ID}.desktop)
cmake_path(ABSOLUTE_PATH PORUKANO_INSTALL_GAMESDIR BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX}
    NORMALIZE OUTPUT_VARIABLE porukano_games_path)
set(PORUKANO_GAME ${porukano_games_path}/porukano)
configure_file(${PORUKANO_DESKTOP_TEMPLATE} ${PORUKANO_DESKTOP_ENTRY} @ONLY)

install(FILES ${PORUKANO_METAINFO}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${porukano_icon_svg}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${porukano_data}/copyright ${PORUKANO_CHANGELOG}.gz
    DESTINATION ${CMAKE_INSTALL_DOCDIR})
