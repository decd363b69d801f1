# Tests mirror the source folders: each src/X/Y folder with code (.cpp files in it or
# under it) has its tests in tests/X/Y, at least one *_test.cpp there. A folder with
# no .cpp (the browser page and its glue, headers only) has no behaviour of its own to
# test there.
#
#   cmake -DRB_SOURCES=DIR -DRB_TESTS=DIR -P mirror_check.cmake
#
# Lists each folder without its tests and fails when there is one.
if(NOT IS_DIRECTORY "${RB_SOURCES}" OR NOT IS_DIRECTORY "${RB_TESTS}")
  message(FATAL_ERROR "mirror check: RB_SOURCES and RB_TESTS must be folders")
endif()
get_filename_component(RB_SOURCES "${RB_SOURCES}" ABSOLUTE)
get_filename_component(RB_TESTS "${RB_TESTS}" ABSOLUTE)

file(GLOB rb_layers LIST_DIRECTORIES true RELATIVE "${RB_SOURCES}" "${RB_SOURCES}/*")
set(rb_missing "")
set(rb_checked 0)
foreach(layer IN LISTS rb_layers)
  if(NOT IS_DIRECTORY "${RB_SOURCES}/${layer}")
    continue()
  endif()
  file(GLOB rb_folders LIST_DIRECTORIES true RELATIVE "${RB_SOURCES}" "${RB_SOURCES}/${layer}/*")
  foreach(folder IN LISTS rb_folders)
    if(NOT IS_DIRECTORY "${RB_SOURCES}/${folder}")
      continue()
    endif()
    file(GLOB_RECURSE rb_code "${RB_SOURCES}/${folder}/*.cpp")
    if(NOT rb_code)
      continue()
    endif()
    math(EXPR rb_checked "${rb_checked} + 1")
    file(GLOB_RECURSE rb_tests "${RB_TESTS}/${folder}/*_test.cpp")
    if(NOT rb_tests)
      list(APPEND rb_missing "${folder}")
    endif()
  endforeach()
endforeach()

foreach(folder IN LISTS rb_missing)
  message("no tests for src/${folder}: they belong in tests/${folder}")
endforeach()
list(LENGTH rb_missing rb_count)
if(rb_count GREATER 0)
  message(FATAL_ERROR "mirror check: ${rb_count} of ${rb_checked} source folders have no tests")
endif()
message("mirror check: each of ${rb_checked} source folders has its tests")
