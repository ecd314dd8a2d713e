# Toolchain file for the page: Debian's emscripten, found through the em++
# on PATH, whose own CMake platform file sits in its folder.
find_program(PORUKANO_EMXX em++ REQUIRED)
file(REAL_PATH "${PORUKANO_EMXX}" emxx_wrapper)
get_filename_component(emscripten_root "${emxx_wrapper}" DIRECTORY)
include("${emscripten_root}/cmake/Modules/Platform/Emscripten.cmake")

# The linker's JavaScript steps run on node with Debian's acorn; a node that
# is not Debian's own (NodeSource's, say) does not look in Debian's module
# folders by itself.
set(CMAKE_CXX_LINKER_LAUNCHER env "NODE_PATH=/usr/share/nodejs:/usr/lib/nodejs" CACHE STRING "")
