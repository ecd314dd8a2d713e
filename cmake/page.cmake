# The page, built with emscripten in a build of its own inside this one, so
# that the browser tests find it beside the game: PORUKANO_SITE_DIR. It is
# built as shipped in every pass: the sanitizers are the host compiler's.
include(ExternalProject)
set(PORUKANO_PAGE_BUILD_DIR ${CMAKE_BINARY_DIR}/page)
set(PORUKANO_SITE_DIR ${PORUKANO_PAGE_BUILD_DIR}/site)
ExternalProject_Add(porukano_page_build
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${PORUKANO_PAGE_BUILD_DIR}
    CMAKE_GENERATOR Ninja
    CMAKE_ARGS
        -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/emscripten.cmake
        -DCMAKE_BUILD_TYPE=Release
        -DBUILD_TESTING=OFF
        -DPORUKANO_WERROR=${PORUKANO_WERROR}
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    USES_TERMINAL_BUILD ON)
