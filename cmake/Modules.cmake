# oldhouse_module(NAME DIRS dir... LINKS lib...)
#
# Builds the .cpp files of the given folders into a static library NAME_objects and
# offers it as the target NAME, linked whole: behaviours and engine component types
# register themselves from static initialisers, which a plain static link would drop.
function(oldhouse_module name)
  cmake_parse_arguments(M "" "" "DIRS;LINKS" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS M_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  add_library(${name}_objects STATIC ${sources})
  target_include_directories(${name}_objects PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name}_objects PUBLIC ${M_LINKS})
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}_objects>")
endfunction()
