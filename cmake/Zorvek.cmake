# Helpers that keep the per-subsystem build files out of everyone's way:
# a subsystem is a folder, and every .cpp in it belongs to its library.

set(ZORVEK_LIBRARIES "" CACHE INTERNAL "")

# Every library parses the common headers from one precompiled header, made
# once by the first library (platform) and taken over by the others. The
# header is named as found on the include path, not by its full path, so
# the precompiled file made in a checkout elsewhere is the same one (and
# comes from the compiler cache); the path reaches every user of the
# first library, test programs and benchmarks included.
set(ZORVEK_PCH_OWNER "" CACHE INTERNAL "")
function(zorvek_precompiled target header)
  if(ZORVEK_PCH_OWNER STREQUAL "")
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/cmake)
    target_precompile_headers(${target} PRIVATE "<precompiled/${header}>")
    set(ZORVEK_PCH_OWNER ${target} CACHE INTERNAL "")
  else()
    target_precompile_headers(${target} REUSE_FROM ${ZORVEK_PCH_OWNER})
  endif()
endfunction()

# Units compiled together: the common headers are read once for several
# files. A unit names its files relative to the checkout, so a checkout in
# another folder compiles the same text and reuses the compiler cache. A
# folder whose files are forms of one shape (the same local names in every
# file) is compiled file by file instead (NO_UNITY); so is a file with the
# source property ZORVEK_ALONE, one with compile settings of its own, or
# one that includes its own moc output. The units are made once the
# folder's build file has set every source's properties.
set(ZORVEK_UNITY_BATCH 10 CACHE STRING "Source files compiled together in one unit")
function(zorvek_unity target)
  # The target's name goes in as text: a deferred call reads its
  # variables only when it runs.
  cmake_language(EVAL CODE "cmake_language(DEFER CALL zorvek_make_units [[${target}]])")
endfunction()

function(zorvek_make_units target)
  get_target_property(sources ${target} SOURCES)
  set(units "")
  set(unit "")
  set(count 0)
  foreach(src IN LISTS sources)
    if(NOT src MATCHES "\\.cpp$")
      continue()
    endif()
    set(alone OFF)
    foreach(property ZORVEK_ALONE COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FLAGS INCLUDE_DIRECTORIES)
      get_source_file_property(value ${src} ${property})
      if(value)
        set(alone ON)
      endif()
    endforeach()
    if(alone)
      continue()
    endif()
    file(STRINGS ${src} ownMoc REGEX "^#include \".*\\.moc\"")
    if(ownMoc)
      continue()
    endif()
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${src})
    string(APPEND unit "#include \"${rel}\"\n")
    set_source_files_properties(${src} PROPERTIES HEADER_FILE_ONLY ON)
    math(EXPR count "${count} + 1")
    if(count EQUAL ZORVEK_UNITY_BATCH)
      list(APPEND units "${unit}")
      set(unit "")
      set(count 0)
    endif()
  endforeach()
  if(count GREATER 0)
    list(APPEND units "${unit}")
  endif()
  set(index 0)
  foreach(unit IN LISTS units)
    math(EXPR index "${index} + 1")
    set(file ${CMAKE_BINARY_DIR}/unity/${target}_${index}.cpp)
    # Rewritten only when it differs, so an unchanged unit is not compiled again.
    file(CONFIGURE OUTPUT ${file} CONTENT "${unit}")
    target_sources(${target} PRIVATE ${file})
    set_source_files_properties(${file} PROPERTIES SKIP_AUTOGEN ON)
  endforeach()
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
endfunction()

function(zorvek_library name dir)
  cmake_parse_arguments(ARG "NO_UNITY" "" "DEPS" ${ARGN})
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
  zorvek_precompiled(zv_${name} program.h)
  if(NOT ARG_NO_UNITY)
    zorvek_unity(zv_${name})
  endif()
  set(ZORVEK_LIBRARIES ${ZORVEK_LIBRARIES} zv_${name} CACHE INTERNAL "")
endfunction()

# Screens register themselves with the dispatcher from static initialisers,
# so a program takes every object of every library.
function(zorvek_link_whole target)
  target_link_libraries(${target} PRIVATE
    -Wl,--whole-archive ${ZORVEK_LIBRARIES} -Wl,--no-whole-archive ${ZORVEK_LIBRARIES})
endfunction()

# The tests and benchmarks are many programs: linking the whole application
# into each one cost most of a build. They share it as one shared library
# instead, linked once; the program itself stays one file.
function(zorvek_shared_application target)
  add_library(${target} SHARED ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  zorvek_link_whole(${target})
  # Calls inside the library go straight to its own functions.
  target_link_options(${target} PRIVATE -Wl,-Bsymbolic-functions)
  # What a library's users need, without taking its archive again.
  foreach(lib ${ZORVEK_LIBRARIES})
    target_include_directories(${target} PUBLIC $<TARGET_PROPERTY:${lib},INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PUBLIC $<TARGET_PROPERTY:${lib},INTERFACE_COMPILE_DEFINITIONS>)
  endforeach()
  target_link_libraries(${target} PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport Qt6::Xml SQLite::SQLite3)
  set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
endfunction()
