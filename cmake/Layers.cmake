# The layers of src/, lowest first. A library sees only its own layer's folder and the
# folders of the layers below it: its include path is a folder of links to just those
# (build/layers/LAYER), so a file that includes a header of a later layer fails to
# compile, and a library that links one stops the configure.
set(RB_LAYERS platform shell garage gameplay controls content app)

foreach(layer IN LISTS RB_LAYERS)
  set(view "${CMAKE_BINARY_DIR}/layers/${layer}")
  file(MAKE_DIRECTORY "${view}")
  foreach(seen IN LISTS RB_LAYERS)
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/src/${seen}" "${view}/${seen}" SYMBOLIC)
    if(seen STREQUAL layer)
      break()
    endif()
  endforeach()
endforeach()

# The layer of a target: the first folder under src/ it is defined in; tests and
# benchmarks stand above every layer (app).
function(rb_layer_of target out)
  get_target_property(dir ${target} SOURCE_DIR)
  file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}/src" "${dir}")
  string(REGEX MATCH "^[^/]+" layer "${rel}")
  if(NOT layer IN_LIST RB_LAYERS)
    set(layer app)
  endif()
  set(${out} ${layer} PARENT_SCOPE)
endfunction()

# The include folder a target of LAYER compiles with.
function(rb_layer_view layer out)
  set(${out} "${CMAKE_BINARY_DIR}/layers/${layer}" PARENT_SCOPE)
endfunction()

function(rb_apply_layer target)
  rb_layer_of(${target} layer)
  rb_layer_view(${layer} view)
  target_include_directories(${target} PUBLIC "${view}")
  set_property(GLOBAL APPEND PROPERTY RB_LAYERED_TARGETS ${target})
endfunction()

# Called once everything is defined: no library of src/ puts all of src/ on its
# include path, nor links a library of a later layer (it would see that layer's
# headers through the link).
function(rb_check_layers)
  get_property(targets GLOBAL PROPERTY RB_LAYERED_TARGETS)
  foreach(target IN LISTS targets)
    rb_layer_of(${target} layer)
    list(FIND RB_LAYERS ${layer} rank)
    get_target_property(dirs ${target} INCLUDE_DIRECTORIES)
    if("${PROJECT_SOURCE_DIR}/src" IN_LIST dirs)
      message(FATAL_ERROR "${target} puts all of src/ on its include path, which would let it "
                          "include any layer: drop that line, its layer's folder is already there")
    endif()
    get_target_property(links ${target} LINK_LIBRARIES)
    if(NOT links)
      continue()
    endif()
    foreach(dep IN LISTS links)
      if(NOT dep IN_LIST targets)
        continue()
      endif()
      rb_layer_of(${dep} dep_layer)
      list(FIND RB_LAYERS ${dep_layer} dep_rank)
      if(dep_rank GREATER rank)
        message(FATAL_ERROR "${target} (${layer}) links ${dep} (${dep_layer}), a later layer: "
                            "the layers, lowest first, are ${RB_LAYERS}")
      endif()
    endforeach()
  endforeach()
endfunction()
