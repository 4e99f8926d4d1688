# The browser build (emscripten): the same game from the same sources, with the web's own
# platform parts from runtime/web/ in place of the desktop's. The libraries come from
# tools/web/libs.sh, static, under QUIRK_WEB_PREFIX. Two programs: the page
# (quirk.html + .js + .wasm + .data) and the same game for headless runs under node
# (quirk-node.js, reading the host's files). tools/web.sh configures and builds it.

set(QUIRK_WEB_PREFIX "$ENV{QUIRK_WEB_PREFIX}" CACHE PATH "Where tools/web/libs.sh installed the libraries")
if(NOT EXISTS "${QUIRK_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No browser libraries under QUIRK_WEB_PREFIX='${QUIRK_WEB_PREFIX}': run tools/web.sh")
endif()
set(QUIRK_SPEECH_HOST "127.0.0.1:47683" CACHE STRING "Host of the text-to-speech endpoint")
set(QUIRK_WEB_FONTS
  /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf
  /usr/share/fonts/truetype/andika/Andika-Regular.ttf
  CACHE STRING "Fonts packed into the page, at the paths the painter opens")
# Where the page finds the voice's data (the first folder the page's voice looks in).
set(QUIRK_WEB_VOICE_DATA /espeak-ng-data)

# -O2, not -O3: at -O3 emscripten asks the packaged (older) binaryen for a pass option it
# does not know.
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

# Every file is compiled and linked with exceptions: without them a throw aborts.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# [SECTION] The libraries, static, from the prefix
set(web_lib "${QUIRK_WEB_PREFIX}/lib")
add_library(quirk_web_libs INTERFACE)
target_include_directories(quirk_web_libs SYSTEM INTERFACE
  "${QUIRK_WEB_PREFIX}/include" "${QUIRK_WEB_PREFIX}/include/SDL2" "${QUIRK_WEB_PREFIX}/include/bullet"
  "${QUIRK_WEB_PREFIX}/include/freetype2")
target_link_libraries(quirk_web_libs INTERFACE
  ${web_lib}/libSDL2_ttf.a ${web_lib}/libSDL2_image.a ${web_lib}/libSDL2_mixer.a ${web_lib}/libSDL2.a
  ${web_lib}/libfreetype.a ${web_lib}/libbox2d.a
  ${web_lib}/libBulletSoftBody.a ${web_lib}/libBulletDynamics.a ${web_lib}/libBulletCollision.a
  ${web_lib}/libLinearMath.a ${web_lib}/libsqlite3.a ${web_lib}/libespeak-ng.a ${web_lib}/libucd.a)

# [SECTION] The engine layer, the window and the web's platform parts
# What the web lacks is left out: curl, the speech server (httplib, OpenSSL), the MP3
# codecs and starting other programs. runtime/web/ stands in for them.
file(GLOB QUIRK_RUNTIME_SOURCES CONFIGURE_DEPENDS runtime/*.cpp runtime/web/*.cpp)
list(FILTER QUIRK_RUNTIME_SOURCES EXCLUDE REGEX
  "/runtime/(download_curl|speech_server|speech|mpeg|platform_desktop)\\.cpp$")
file(GLOB QUIRK_WINDOW_SOURCES CONFIGURE_DEPENDS runtime/window/*.cpp)
add_library(quirk_runtime STATIC ${QUIRK_RUNTIME_SOURCES} ${QUIRK_WINDOW_SOURCES})
target_include_directories(quirk_runtime PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(quirk_runtime PRIVATE ${QUIRK_WARNINGS})
target_compile_definitions(quirk_runtime PUBLIC
  QUIRK_AD_APP_ID="${QUIRK_AD_APP_ID}"
  QUIRK_AD_BANNER_ID="${QUIRK_AD_BANNER_ID}"
  QUIRK_SPEECH_HOST="${QUIRK_SPEECH_HOST}"
  QUIRK_HAS_WINDOW=1
  QUIRK_CHECKS=1)
target_link_libraries(quirk_runtime PUBLIC quirk_web_libs)

# [SECTION] The game's behaviours
file(GLOB QUIRK_GAME_SOURCES CONFIGURE_DEPENDS
  shell/*.cpp outcome/*.cpp matching/*.cpp answers/*.cpp physics/*.cpp motion/*.cpp effects/*.cpp
  app/game_types.cpp)
add_library(quirk_game STATIC ${QUIRK_GAME_SOURCES})
target_compile_options(quirk_game PRIVATE ${QUIRK_WARNINGS})
target_link_libraries(quirk_game PUBLIC quirk_runtime)

# [SECTION] The two programs
# The JavaScript helpers a hand-built SDL's audio calls, named in a file: CMake would
# mangle their "$" on the command line.
file(WRITE ${CMAKE_BINARY_DIR}/library_functions.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
# 64-bit integers cross to JavaScript as BigInt: then nothing rewrites the wasm after the
# link (the packaged binaryen is older than this emscripten, and its rewrite loses the
# page's own JavaScript functions).
set(QUIRK_WEB_LINK
  -sUSE_SDL=0 -sALLOW_MEMORY_GROWTH=1 -sSTACK_SIZE=1MB -sFETCH=1 -sWASM_BIGINT=1
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/library_functions.json
  -Wno-version-check)

# The page: one frame per animation callback, the player's folder on IndexedDB, downloads
# by fetch, the levels, fonts and voice packed into quirk.data.
add_executable(quirk app/main.cpp)
set_target_properties(quirk PROPERTIES SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_compile_options(quirk PRIVATE ${QUIRK_WARNINGS})
target_compile_definitions(quirk PRIVATE QUIRK_LEVELS_DIR="/levels" QUIRK_INSTALLED_LEVELS="levels")
target_link_libraries(quirk PRIVATE quirk_game)
set(page_files "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/levels@/levels"
  "SHELL:--preload-file ${QUIRK_WEB_PREFIX}/share/espeak-ng-data@${QUIRK_WEB_VOICE_DATA}")
foreach(font ${QUIRK_WEB_FONTS})
  list(APPEND page_files "SHELL:--preload-file ${font}@${font}")
endforeach()
target_link_options(quirk PRIVATE ${QUIRK_WEB_LINK} -lidbfs.js -sMINIFY_HTML=0
  -sEXPORTED_RUNTIME_METHODS=FS,callMain "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
  ${page_files})
# quirk.data is made by the link: it is made again whenever a packed file changes.
file(GLOB_RECURSE packed_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/levels/*
  ${QUIRK_WEB_PREFIX}/share/espeak-ng-data/*)
set_property(TARGET quirk APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/shell.html ${packed_files}
  ${QUIRK_WEB_FONTS})

# The same game under node, on the host's own files: `node quirk-node.js run ...` takes the
# options of `quirk run` and prints the same trace.
add_executable(quirk-node app/main.cpp)
set_target_properties(quirk-node PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_compile_options(quirk-node PRIVATE ${QUIRK_WARNINGS})
target_compile_definitions(quirk-node PRIVATE QUIRK_LEVELS_DIR="${CMAKE_SOURCE_DIR}/levels"
  QUIRK_INSTALLED_LEVELS="levels")
target_link_libraries(quirk-node PRIVATE quirk_game)
target_link_options(quirk-node PRIVATE ${QUIRK_WEB_LINK} -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1)
