# The browser build (configured with emcmake, see scripts/web/build.sh): the game as a
# page (index.html, lumivane.js, lumivane.wasm, lumivane.data) and the replay runner
# for node. The SDL2 stack comes prebuilt from LUMIVANE_WEB_DEPS (scripts/web/deps.sh)
# and is linked by path, since naming its libraries would turn on the compiler's own ports.
set(LUMIVANE_WEB_DEPS "" CACHE PATH "Prefix of the SDL2 stack built by scripts/web/deps.sh")
set(LUMIVANE_WEB_DATA "" CACHE PATH "The baked data folder of a desktop build")
if(NOT EXISTS "${LUMIVANE_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "LUMIVANE_WEB_DEPS must name the prefix made by scripts/web/deps.sh")
endif()
if(NOT EXISTS "${LUMIVANE_WEB_DATA}")
  message(FATAL_ERROR "LUMIVANE_WEB_DATA must name a baked data folder (build/data)")
endif()

set(web ${CMAKE_SOURCE_DIR}/src/platform/web)
# The compiler's JavaScript tools need the system's node modules, whichever node runs them.
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")
set(sdl_libs SDL2_mixer SDL2_image SDL2_ttf freetype SDL2)
set(sdl_paths)
foreach(lib ${sdl_libs})
  list(APPEND sdl_paths ${LUMIVANE_WEB_DEPS}/lib/lib${lib}.a)
endforeach()

file(GLOB_RECURSE LUMIVANE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
list(FILTER LUMIVANE_SOURCES EXCLUDE REGEX ".*/src/app/main\\.cpp$")
list(FILTER LUMIVANE_SOURCES EXCLUDE REGEX ".*/src/platform/Host\\.cpp$")
add_library(lumivane_core STATIC ${LUMIVANE_SOURCES})
target_include_directories(lumivane_core PUBLIC ${CMAKE_SOURCE_DIR}/src
                           ${LUMIVANE_WEB_DEPS}/include/SDL2 ${LUMIVANE_WEB_DEPS}/include)
target_compile_options(lumivane_core PUBLIC -O2)
target_link_libraries(lumivane_core PUBLIC ${sdl_paths})
set_source_files_properties(src/app/CommandLine.cpp PROPERTIES
  COMPILE_DEFINITIONS "LUMIVANE_VERSION=\"${PROJECT_VERSION}\"")
set_source_files_properties(src/platform/Trigonometry.cpp PROPERTIES COMPILE_OPTIONS -ffp-contract=off)

# What SDL2's own JavaScript needs when it is not the compiler's port (in a file,
# as the names start with a dollar sign).
set(sdl_js_needs ${CMAKE_BINARY_DIR}/sdl-js-needs.json)
file(WRITE ${sdl_js_needs} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
set(LUMIVANE_WEB_LINK -O2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${sdl_js_needs})

# One data package for every page: the baked data at /data, and the debug
# console's font where the desktop has it.
set(font /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf)
file(GLOB_RECURSE data_files CONFIGURE_DEPENDS ${LUMIVANE_WEB_DATA}/*)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/lumivane.data ${CMAKE_BINARY_DIR}/lumivane-data.js
  COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs
          ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager lumivane.data
          --preload ${LUMIVANE_WEB_DATA}@/data ${font}@${font} --js-output=lumivane-data.js > /dev/null
  DEPENDS ${data_files} ${font}
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  COMMENT "Packing the data for the browser")
add_custom_target(web_data ALL DEPENDS ${CMAKE_BINARY_DIR}/lumivane.data)

set(LUMIVANE_WEB_PAGE -lidbfs.js -sMIN_WEBGL_VERSION=1 -sFORCE_FILESYSTEM=1
  "-sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency']")
add_executable(lumivane src/app/main.cpp)
target_link_libraries(lumivane PRIVATE lumivane_core)
target_link_options(lumivane PRIVATE ${LUMIVANE_WEB_LINK} ${LUMIVANE_WEB_PAGE} "SHELL:--pre-js ${web}/pre.js")
set_target_properties(lumivane PROPERTIES SUFFIX ".js" LINK_DEPENDS "${web}/pre.js")
add_dependencies(lumivane web_data)
add_custom_command(TARGET lumivane POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${web}/index.html ${CMAKE_BINARY_DIR}/index.html
  VERBATIM)

# The replay runner for node: the machine's files as they are, so it takes the
# desktop runner's arguments.
add_library(lumivane_replay STATIC ${CMAKE_SOURCE_DIR}/tools/replay/ReplayRunner.cpp)
target_include_directories(lumivane_replay PUBLIC ${CMAKE_SOURCE_DIR}/tools/replay)
target_link_libraries(lumivane_replay PUBLIC lumivane_core)
add_executable(lumivane-replay ${CMAKE_SOURCE_DIR}/tools/replay/main.cpp)
target_compile_definitions(lumivane-replay PRIVATE LUMIVANE_DEFAULT_DATA="${LUMIVANE_WEB_DATA}")
target_link_libraries(lumivane-replay PRIVATE lumivane_replay)
target_link_options(lumivane-replay PRIVATE ${LUMIVANE_WEB_LINK} -sNODERAWFS=1 -sEXIT_RUNTIME=1
                    -sENVIRONMENT=node)
set_target_properties(lumivane-replay PROPERTIES SUFFIX ".js")

# The frame benchmark as a page (frame-bench.html), beside the same program on the desktop.
add_library(lumivane_bench STATIC ${CMAKE_SOURCE_DIR}/tools/bench/ProgramRun.cpp)
target_include_directories(lumivane_bench PUBLIC ${CMAKE_SOURCE_DIR}/tools/bench)
target_link_libraries(lumivane_bench PUBLIC lumivane_replay)
add_executable(lumivane-frame-bench ${CMAKE_SOURCE_DIR}/tools/web/FrameBench.cpp)
target_link_libraries(lumivane-frame-bench PRIVATE lumivane_bench)
target_link_options(lumivane-frame-bench PRIVATE ${LUMIVANE_WEB_LINK} ${LUMIVANE_WEB_PAGE}
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/replays/stage1.replay@/replays/stage1.replay"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/replays/stage50.replay@/replays/stage50.replay")
set_target_properties(lumivane-frame-bench PROPERTIES SUFFIX ".js")
add_dependencies(lumivane-frame-bench web_data)
add_custom_command(TARGET lumivane-frame-bench POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/tools/web/frame-bench.html
          ${CMAKE_BINARY_DIR}/frame-bench.html
  VERBATIM)
