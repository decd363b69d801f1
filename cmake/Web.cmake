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
function(rb_web_executable target)
  set(font_dir /usr/share/fonts/truetype/dejavu)
  # SDL's sound calls these JavaScript helpers; a file keeps their '$' away from the
  # build tool's own quoting.
  set(funcs "${CMAKE_BINARY_DIR}/web_library_funcs.json")
  file(WRITE "${funcs}" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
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
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${funcs}"
    "SHELL:--preload-file ${font_dir}/DejaVuSans.ttf@${font_dir}/DejaVuSans.ttf"
    "SHELL:--preload-file ${font_dir}/DejaVuSans-Bold.ttf@${font_dir}/DejaVuSans-Bold.ttf")
endfunction()
