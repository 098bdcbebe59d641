# The web page built from the same source tree by Emscripten, as a project
# of its own in ${CMAKE_BINARY_DIR}/web, whenever the native build is built,
# so that the tests can serve it: MIRVALDE_WEB_SITE is its folder, and the
# target web_site builds it. Where Emscripten is missing the page is left
# out (`tools/dev run` builds before the web packages are installed); in CI
# that is an error, since CI tests the page.
set(emscripten_toolchain /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
find_program(MIRVALDE_EMXX em++)
if(NOT MIRVALDE_EMXX OR NOT EXISTS ${emscripten_toolchain})
  if(DEFINED ENV{CI})
    message(FATAL_ERROR "The web page needs Emscripten, missing in CI (tools/setup web)")
  endif()
  message(STATUS "The web page left out, for want of Emscripten (tools/setup web)")
  set(MIRVALDE_WEB_SITE "")
  return()
endif()

include(ExternalProject)
# Debian's Emscripten runs its tools in Node.js with Debian's modules.
set(web_env ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
ExternalProject_Add(web_site
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${CMAKE_BINARY_DIR}/web
  CONFIGURE_COMMAND ${web_env} ${CMAKE_COMMAND} -S <SOURCE_DIR> -B <BINARY_DIR> -G Ninja
    -DCMAKE_TOOLCHAIN_FILE=${emscripten_toolchain} -DCMAKE_BUILD_TYPE=MinSizeRel
    -DMIRVALDE_WERROR=${MIRVALDE_WERROR}
  # Two jobs, as the machine has two cores; the native build waits for few of them.
  BUILD_COMMAND ${web_env} ${CMAKE_COMMAND} --build <BINARY_DIR> -j 2
  INSTALL_COMMAND ""
  # Ninja in the page's own tree knows what changed: ask it every time.
  BUILD_ALWAYS ON
  USES_TERMINAL_CONFIGURE ON
  USES_TERMINAL_BUILD ON)
set(MIRVALDE_WEB_SITE ${CMAKE_BINARY_DIR}/web/site)
