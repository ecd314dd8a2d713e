# Writes and installs the menu entry with the installed game's full path. Run
# by `cmake --install`, which sets CMAKE_INSTALL_PREFIX (and DESTDIR) for this
# installation; cmake/install.cmake sets the porukano_* variables.
cmake_path(ABSOLUTE_PATH porukano_gamesdir BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}"
    NORMALIZE OUTPUT_VARIABLE porukano_games_path)
set(PORUKANO_GAME "${porukano_games_path}/porukano")
cmake_path(ABSOLUTE_PATH porukano_applications_dir BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}"
    NORMALIZE OUTPUT_VARIABLE porukano_applications_path)
configure_file("${porukano_desktop_template}" "${porukano_desktop_entry}" @ONLY)
file(INSTALL "${porukano_desktop_entry}"
    DESTINATION "${porukano_applications_path}"
    PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
