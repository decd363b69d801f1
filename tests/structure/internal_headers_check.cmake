# A folder's internal headers (named *_internal.h or *_detail.h) are its own: only
# the code of the same src/X/Y folder includes them. Code elsewhere goes through the
# folder's public headers, so the folder can change its insides alone.
#
#   cmake -DRB_SOURCES=DIR -P internal_headers_check.cmake
#
# Lists each include of another folder's internal header and fails when there is one.
if(NOT IS_DIRECTORY "${RB_SOURCES}")
  message(FATAL_ERROR "internal headers check: RB_SOURCES must be a folder")
endif()
get_filename_component(RB_SOURCES "${RB_SOURCES}" ABSOLUTE)

file(GLOB_RECURSE rb_files RELATIVE "${RB_SOURCES}" "${RB_SOURCES}/*.cpp" "${RB_SOURCES}/*.h")
list(SORT rb_files)
set(rb_count 0)
foreach(file IN LISTS rb_files)
  file(STRINGS "${RB_SOURCES}/${file}" rb_includes
       REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]*_(internal|detail)\\.h\"")
  get_filename_component(own "${file}" DIRECTORY)
  foreach(line IN LISTS rb_includes)
    string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" header "${line}")
    get_filename_component(home "${header}" DIRECTORY)
    if(NOT home STREQUAL own)
      message("src/${file} includes ${header}, an internal header of src/${home}")
      math(EXPR rb_count "${rb_count} + 1")
    endif()
  endforeach()
endforeach()
if(rb_count GREATER 0)
  message(FATAL_ERROR "internal headers check: includes of another folder's internal header: ${rb_count}")
endif()
message("internal headers check: internal headers stay in their folders")
