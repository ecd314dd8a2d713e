# Writes and installs the menu entry with the installed game's full path. Run
# by `cmake --install`, which sets CMAKE_INSTALL_PREFIX (and DESTDIR) for this
# installation; cmake/install.cmake sets the porukano_* variables.
cmake_path(ABSOLUTE_PATH porukano_gamesdir BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}"
    NORMALIZE OUTPUT_VARIABLE porukano_games_path)
set(PORUKANO_GAME "${porukano_games_path}/porukano")
cmake_path(ABSOLUTE_PATH porukano_applications_dir BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}"
    NORMALIZE OUTPUT_VARIABLE porukano_applications_path)
# Written in a folder of this installation's own, as installations into other
# places (a package's, a test's) may run at the same time from one build.
string(MD5 porukano_installation "$ENV{DESTDIR}|${CMAKE_INSTALL_PREFIX}")
cmake_path(GET porukano_desktop_entry PARENT_PATH porukano_entries)
cmake_path(GET porukano_desktop_entry FILENAME porukano_entry_name)
set(porukano_entry "${porukano_entries}/${porukano_installation}/${porukano_entry_name}")
configure_file("${porukano_desktop_template}" "${porukano_entry}" @ONLY)
file(INSTALL "${porukano_entry}"
    DESTINATION "${porukano_applications_path}"
    PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
