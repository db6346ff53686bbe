# Helpers that keep the per-subsystem build files out of everyone's way:
# a subsystem is a folder, and every .cpp in it belongs to its library.

set(ZORVEK_LIBRARIES "" CACHE INTERNAL "")

# Every library parses the common headers from one precompiled header, made
# once by the first library that asks for it and taken over by the others:
# `core.h` (the standard library and Qt Core) for the libraries that link
# Qt Core alone, `program.h` (with Qt Widgets) for the rest. The header is
# named as found on the include path, not by its full path, so the
# precompiled file made in a checkout elsewhere is the same one (and comes
# from the compiler cache); the path reaches every user of the first
# library, test programs and benchmarks included.
function(zorvek_precompiled target header)
  get_property(owner GLOBAL PROPERTY ZORVEK_PCH_OWNER_${header})
  if(NOT owner)
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/cmake)
    target_precompile_headers(${target} PRIVATE "<precompiled/${header}>")
    set_property(GLOBAL PROPERTY ZORVEK_PCH_OWNER_${header} ${target})
  else()
    target_precompile_headers(${target} REUSE_FROM ${owner})
  endif()
endfunction()

# Files compiled together in batches (CMake's unity build): the common
# headers are read once for several files. A file with compile settings of
# its own is compiled alone (CMake leaves it out of the batches), so is one
# with the source property SKIP_UNITY_BUILD_INCLUSION, and a folder whose
# files are forms of one shape (the same local names in every file) is
# compiled file by file (NO_UNITY). Every file still includes what it uses
# and compiles on its own (the target compile_alone checks it).
set(ZORVEK_UNITY_BATCH 20 CACHE STRING "Source files compiled together in one unit")
function(zorvek_unity target)
  set_target_properties(${target} PROPERTIES
    UNITY_BUILD ON UNITY_BUILD_MODE BATCH UNITY_BUILD_BATCH_SIZE ${ZORVEK_UNITY_BATCH})
endfunction()

# A target marked with the property ZORVEK_QT_CORE_HEADERS finds Qt Core's
# headers and no other Qt module's: Qt Core's targets name the folder of
# every module's headers (so that <QtCore/qstring.h> is found), which would
# let <QtWidgets/QWidget> compile too. For such a target that folder gives
# way to one that holds only Qt Core's, made here, so the ordinary build
# refuses an include of Qt's window modules. Every other target's include
# path stays as Qt gives it.
function(zorvek_qt_core_headers_only_folder)
  get_target_property(core_includes Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
  list(FILTER core_includes INCLUDE REGEX "/QtCore$")
  if(NOT core_includes)
    message(FATAL_ERROR "Qt Core names no folder of its headers")
  endif()
  list(GET core_includes 0 core_headers)
  get_filename_component(modules_folder ${core_headers} DIRECTORY)
  set(core_only_folder ${CMAKE_BINARY_DIR}/qt-core-headers)
  file(MAKE_DIRECTORY ${core_only_folder})
  file(CREATE_LINK ${core_headers} ${core_only_folder}/QtCore SYMBOLIC)
  set(chosen "$<IF:$<BOOL:$<TARGET_PROPERTY:ZORVEK_QT_CORE_HEADERS>>,${core_only_folder},${modules_folder}>")
  foreach(target Qt6::Core Qt6::Platform)
    get_target_property(includes ${target} INTERFACE_INCLUDE_DIRECTORIES)
    list(TRANSFORM includes REPLACE "^${modules_folder}$" "${chosen}")
    set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${includes}")
  endforeach()
endfunction()
zorvek_qt_core_headers_only_folder()

# The include root of the libraries that link Qt Core alone: a folder of
# links to their own headers only, under the names the code includes them
# by ("foundation/Values.h"). Such a library, and a program marked
# ZORVEK_QT_CORE_HEADERS (the engine's tests), finds its headers there
# and no other header of src/, so an include of a window header of the
# program ("foundation/Dialogs.h") stops the ordinary build; every other
# user finds them in src/ as before. Made anew at each configure.
set(ZORVEK_CORE_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/core-include)
file(REMOVE_RECURSE ${ZORVEK_CORE_INCLUDE_ROOT})
function(zorvek_core_include_root target sources)
  foreach(source ${sources})
    if(source MATCHES "\\.h$")
      file(RELATIVE_PATH name ${CMAKE_SOURCE_DIR}/src ${source})
      get_filename_component(folder ${ZORVEK_CORE_INCLUDE_ROOT}/${name} DIRECTORY)
      file(MAKE_DIRECTORY ${folder})
      file(CREATE_LINK ${source} ${ZORVEK_CORE_INCLUDE_ROOT}/${name} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} PUBLIC
    "$<IF:$<BOOL:$<TARGET_PROPERTY:ZORVEK_QT_CORE_HEADERS>>,${ZORVEK_CORE_INCLUDE_ROOT},${CMAKE_SOURCE_DIR}/src>")
endfunction()

# A library of the files of a folder. With FILES, only those of its files
# (names or patterns relative to the folder) belong to it, and no other
# library of the folder takes them; without, every file of the folder and
# its subfolders that no such library took. A library marked QT_CORE_ONLY
# links no Qt module but Qt Core (checked when the build is configured,
# zorvek_check_qt_core_only), finds no other module's headers
# (ZORVEK_QT_CORE_HEADERS) and parses the common headers without Qt
# Widgets.
set_property(GLOBAL PROPERTY ZORVEK_CLAIMED_SOURCES "")
function(zorvek_library name dir)
  cmake_parse_arguments(ARG "NO_UNITY;QT_CORE_ONLY" "" "DEPS;FILES" ${ARGN})
  if(ARG_FILES)
    set(patterns "")
    foreach(pattern ${ARG_FILES})
      list(APPEND patterns ${CMAKE_SOURCE_DIR}/${dir}/${pattern})
    endforeach()
    file(GLOB sources CONFIGURE_DEPENDS ${patterns})
    set_property(GLOBAL APPEND PROPERTY ZORVEK_CLAIMED_SOURCES ${sources})
  else()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
         ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.h)
    get_property(claimed GLOBAL PROPERTY ZORVEK_CLAIMED_SOURCES)
    if(claimed AND sources)
      list(REMOVE_ITEM sources ${claimed})
    endif()
  endif()
  if(NOT sources)
    set(sources ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(zv_${name} STATIC ${sources})
  # The moc step reruns only when one of the build's list files changes; a
  # file the glob adds later changes none of them, so the list of sources
  # is written into a list file of its own (rewritten only when it differs).
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/sources/${name}.cmake CONTENT "# ${sources}\n")
  include(${CMAKE_BINARY_DIR}/sources/${name}.cmake)
  target_link_libraries(zv_${name} PUBLIC ${ARG_DEPS})
  if(ARG_QT_CORE_ONLY)
    zorvek_core_include_root(zv_${name} "${sources}")
    set_target_properties(zv_${name} PROPERTIES ZORVEK_QT_CORE_HEADERS ON)
    zorvek_precompiled(zv_${name} core.h)
    set_property(GLOBAL APPEND PROPERTY ZORVEK_QT_CORE_ONLY zv_${name})
  else()
    target_include_directories(zv_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    zorvek_precompiled(zv_${name} program.h)
  endif()
  if(NOT ARG_NO_UNITY)
    zorvek_unity(zv_${name})
  endif()
  set(ZORVEK_LIBRARIES ${ZORVEK_LIBRARIES} zv_${name} CACHE INTERNAL "")
endfunction()

# Every library a target links, directly or through others: the targets
# and link items it names, and theirs in turn. Generator expressions are
# taken for what they name.
function(zorvek_link_closure target out)
  set(seen "")
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue item)
    if(item IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${item})
    if(NOT TARGET ${item})
      continue()
    endif()
    get_target_property(type ${item} TYPE)
    set(links "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${item} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(interface ${item} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND links ${interface})
    endif()
    foreach(link ${links})
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      string(REGEX REPLACE "^\\$<.*:([^:>]+)>$" "\\1" link "${link}")
      if(TARGET ${link})
        get_target_property(aliased ${link} ALIASED_TARGET)
        if(aliased)
          set(link ${aliased})
        endif()
      endif()
      list(APPEND queue ${link})
    endforeach()
  endwhile()
  list(REMOVE_ITEM seen ${target})
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Stops the configuration when a library marked QT_CORE_ONLY (or a test
# program that must run on such libraries alone) links another Qt module
# than Qt Core, directly or through a library it links, and names the
# module and the libraries it came through.
function(zorvek_check_qt_core_only target)
  zorvek_link_closure(${target} closure)
  foreach(item ${closure})
    if(item MATCHES "^Qt6::(Gui|Widgets|PrintSupport|Xml|Test|OpenGL|Network)$"
       OR item MATCHES "^Qt6::(Gui|Widgets|PrintSupport|Xml|Test|OpenGL|Network)Private$")
      set(through "")
      foreach(other ${closure})
        if(TARGET ${other} AND other MATCHES "^zv_")
          zorvek_link_closure(${other} below)
          if(item IN_LIST below)
            list(APPEND through ${other})
          endif()
        endif()
      endforeach()
      if(through)
        string(REPLACE ";" ", " through "through ${through}")
      else()
        set(through "directly")
      endif()
      message(FATAL_ERROR "${target} must link Qt Core only, but links ${item}"
                          " (${through}). Move the file that needs it into another library.")
    endif()
  endforeach()
endfunction()

# Screens register themselves with the dispatcher from static initialisers,
# so a program takes every object of every library.
function(zorvek_link_whole target)
  # Named users first: a library needs nothing after it again, as an
  # archive taken whole twice would define its functions twice.
  set(libraries ${ZORVEK_LIBRARIES})
  list(REVERSE libraries)
  string(REPLACE ";" "," libraries "${libraries}")
  target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${libraries}>")
  # The libraries name each other as dependencies; each is taken whole
  # wherever it comes in.
  foreach(lib ${ZORVEK_LIBRARIES})
    set_property(TARGET ${target} PROPERTY LINK_LIBRARY_OVERRIDE_${lib} WHOLE_ARCHIVE)
  endforeach()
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

# Where each of the project's libraries has its code in a linked program
# or shared library: the linker's map of `target`, made into a file beside
# it, `<file>.code` (cmake/CodeLibraries.awk), by which the tests tell the
# ledger engine's functions on a stack from the other libraries' whatever
# they are named (tests/support/CodeLibraries.h).
function(zorvek_code_libraries target)
  set(map ${CMAKE_BINARY_DIR}/maps/${target}.map)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/maps)
  target_link_options(${target} PRIVATE "LINKER:-Map=${map}")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND awk -v out=$<TARGET_FILE:${target}>.code -f ${CMAKE_SOURCE_DIR}/cmake/CodeLibraries.awk ${map}
    VERBATIM)
endfunction()

# Every program and library that runs moc runs it through
# cmake/moc-qt-folders-only.sh.in, which passes moc the include folders of
# the checkout, the build and Qt alone.
function(zorvek_moc_qt_folders_only)
  get_target_property(moc Qt6::moc IMPORTED_LOCATION)
  set(patterns "-I${CMAKE_SOURCE_DIR}/*" "-I${CMAKE_BINARY_DIR}/*")
  foreach(folder ${Qt6Core_INCLUDE_DIRS})
    list(APPEND patterns "-I${folder}*")
  endforeach()
  list(JOIN patterns "|" kept_folders)
  set(wrapper ${CMAKE_BINARY_DIR}/moc-qt-folders-only)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/moc-qt-folders-only.sh.in ${wrapper} @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                  WORLD_READ WORLD_EXECUTE)
  get_directory_property(targets DIRECTORY ${CMAKE_SOURCE_DIR} BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc)
      set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${wrapper})
    endif()
  endforeach()
endfunction()

# The sources of the folder that calls this are compiled by Clang where it
# is installed and the build's compiler is another (through
# cmake/compile-with-clang.sh.in, before the compiler cache): for the
# tests' unoptimised code, which Clang compiles in half the time.
function(zorvek_compile_folder_with_clang)
  if(NOT ZORVEK_CLANG OR CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    return()
  endif()
  set(compiler ${CMAKE_CXX_COMPILER})
  set(clang ${ZORVEK_CLANG})
  set(wrapper ${CMAKE_BINARY_DIR}/compile-with-clang)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/compile-with-clang.sh.in ${wrapper} @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                  WORLD_READ WORLD_EXECUTE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${wrapper} ${CMAKE_CXX_COMPILER_LAUNCHER} PARENT_SCOPE)
endfunction()
