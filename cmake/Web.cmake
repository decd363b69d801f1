# The browser build (preset web; scripts/web builds what it needs into build/web-deps
# first). SDL2, Bullet and SQLite were built for WebAssembly into the prefix there; the
# header-only libraries are the machine's own, seen through the prefix, so the web
# compiler never reads /usr/include.
set(RB_WEB_PREFIX "${PROJECT_SOURCE_DIR}/build/web-deps/prefix")
if(NOT EXISTS "${RB_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "the web build's dependencies are missing: build them with scripts/web")
endif()

foreach(name glm::glm nlohmann_json::nlohmann_json)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} INTERFACE "${RB_WEB_PREFIX}/include")
endforeach()

# The game throws and catches (JSON parsing); emcc leaves exceptions off unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The executable as the page loads it: ridgeback.js, .wasm and .data (the UI font).
# The game's loop waits for the browser's animation frames (ASYNCIFY: every function
# that may be on the stack then can be unwound and resumed); the page starts main
# after its tap-to-start, with the data folder mounted on IndexedDB.
# SDL's sound calls these JavaScript helpers; a file keeps their '$' away from the
# build tool's own quoting.
set(RB_WEB_LIBRARY_FUNCS "${CMAKE_BINARY_DIR}/web_library_funcs.json")
file(WRITE "${RB_WEB_LIBRARY_FUNCS}" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

function(rb_web_executable target)
  set(font_dir /usr/share/fonts/truetype/dejavu)
  set_target_properties(${target} PROPERTIES SUFFIX ".js"
                                             RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}")
  # The page of our own beside it (emcc's own page maker is not used).
  set(page "${PROJECT_SOURCE_DIR}/src/platform/web/index.html")
  add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/index.html"
    COMMAND ${CMAKE_COMMAND} -E copy "${page}" "${CMAKE_BINARY_DIR}/index.html" DEPENDS "${page}")
  add_custom_target(${target}_page DEPENDS "${CMAKE_BINARY_DIR}/index.html")
  add_dependencies(${target} ${target}_page)
  target_link_options(${target} PRIVATE
    -sASYNCIFY -sASYNCIFY_STACK_SIZE=1048576
    -sALLOW_MEMORY_GROWTH -sINITIAL_MEMORY=134217728
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sINVOKE_RUN=0 -sEXIT_RUNTIME=0 -sENVIRONMENT=web -sFORCE_FILESYSTEM -lidbfs.js
    "-sEXPORTED_RUNTIME_METHODS=[callMain,FS,IDBFS,addRunDependency,removeRunDependency]"
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${RB_WEB_LIBRARY_FUNCS}"
    "SHELL:--preload-file ${font_dir}/DejaVuSans.ttf@${font_dir}/DejaVuSans.ttf"
    "SHELL:--preload-file ${font_dir}/DejaVuSans-Bold.ttf@${font_dir}/DejaVuSans-Bold.ttf")
endfunction()

# The same game compiled for WebAssembly, run by node on the machine's own files
# (NODERAWFS: --data-dir and --script are real paths): the web build's headless console,
# so its save and settings code is tested where the browser runs it. Its files go to
# build/web/node/, beside the page's.
function(rb_node_executable target)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
               "${PROJECT_SOURCE_DIR}/src/platform/web/node_pre.js")
  set_target_properties(${target} PROPERTIES SUFFIX ".js"
                                             RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/node")
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=node -sNODERAWFS -sEXIT_RUNTIME
    -sMAX_WEBGL_VERSION=2  # the renderer links, though headless never draws
    "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/src/platform/web/node_pre.js"
    -sALLOW_MEMORY_GROWTH -sINITIAL_MEMORY=134217728
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${RB_WEB_LIBRARY_FUNCS}")
endfunction()
