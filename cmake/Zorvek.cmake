# Helpers that keep the per-subsystem build files out of everyone's way:
# a subsystem is a folder, and every .cpp in it belongs to its library.

set(ZORVEK_LIBRARIES "" CACHE INTERNAL "")

function(zorvek_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.h)
  if(NOT sources)
    set(sources ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(zv_${name} STATIC ${sources})
  # The moc step reruns only when one of the build's list files changes; a
  # file the glob adds later changes none of them, so the list of sources
  # is written into a list file of its own (rewritten only when it differs).
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/sources/${name}.cmake CONTENT "# ${sources}\n")
  include(${CMAKE_BINARY_DIR}/sources/${name}.cmake)
  target_include_directories(zv_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(zv_${name} PUBLIC ${ARG_DEPS})
  set(ZORVEK_LIBRARIES ${ZORVEK_LIBRARIES} zv_${name} CACHE INTERNAL "")
endfunction()

# Screens register themselves with the dispatcher from static initialisers,
# so the program and the tests take every object of every library.
function(zorvek_link_whole target)
  target_link_libraries(${target} PRIVATE
    -Wl,--whole-archive ${ZORVEK_LIBRARIES} -Wl,--no-whole-archive ${ZORVEK_LIBRARIES})
endfunction()
