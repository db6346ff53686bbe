# Lists every file of the checkout in the build's compile_commands.json, as
# clangd and clang-tidy need it, and writes the check that compiles each of
# them on its own (alone/build.ninja, the target compile_alone).
#
#   cmake -DSOURCE_DIR=<checkout> -DBINARY_DIR=<build> [-DCHECK_COMPILER=<clang++>]
#         -P CompileDatabase.cmake
#
# CMake lists what it compiles, and a batch of files compiled together is
# one entry: each file of a batch gets the batch's command. Each header of
# src/, tests/, bench/ and tools/ gets the command of a source of its folder
# (or of the nearest folder above that has one), compiled as a header. The
# database is made from CMake's own each time CMake writes it.

cmake_minimum_required(VERSION 3.25)
set(database ${BINARY_DIR}/compile_commands.json)
# CMake's own database, kept: the one this script writes lists headers.
set(cmakes ${BINARY_DIR}/alone/cmake_compile_commands.json)
# CMake's names the precompiled header where this script's names the header
# it is made from.
file(READ ${database} json)
string(FIND "${json}" "/cmake_pch.hxx " cmakePch)
if(cmakePch EQUAL -1)
  file(READ ${cmakes} json)
else()
  file(WRITE ${cmakes} "${json}")
endif()
string(JSON count LENGTH "${json}")

# A JSON string of `text`.
function(json_string text out)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

# The new database is written beside the old one, entry by entry, and
# takes its place at the end.
set(written ${database}.new)
file(WRITE ${written} "[")
set(separator "\n")
set(checked "")  # the files of the checkout, in order
set(groups "")

# The database names the header a precompiled header is made from where
# the compile line names the precompiled header: clangd and clang-tidy
# cannot read GCC's precompiled file, and read the header instead.
function(without_precompiled_header command out)
  if(command MATCHES " -include ([^ ]*/cmake_pch\\.hxx) ")
    set(made "${CMAKE_MATCH_1}")
    file(STRINGS "${made}" header REGEX "^#include <.*>$")
    string(REGEX REPLACE "^#include <(.*)>$" "\\1" header "${header}")
    string(REPLACE " -include ${made} " " -include ${header} " command "${command}")
  endif()
  set(${out} "${command}" PARENT_SCOPE)
endfunction()

# Adds the entry of e_directory, e_command and e_file.
macro(add_entry)
  without_precompiled_header("${e_command}" c)
  json_string("${e_directory}" d)
  json_string("${c}" c)
  json_string("${e_file}" f)
  file(APPEND ${written} "${separator}{\n  \"directory\": ${d},\n  \"command\": ${c},\n  \"file\": ${f}\n}")
  set(separator ",\n")
endmacro()

# Adds the entry of a source; one of the checkout is checked and gives its
# command to the headers of its folder. A source two programs compile is
# checked once, as the first compiles it.
macro(add_source)
  add_entry()
  string(FIND "${e_file}" "${BINARY_DIR}/" inBuild)
  if(inBuild EQUAL -1 AND e_file MATCHES "^${SOURCE_DIR}/(src|tests|bench|tools)/" AND NOT DEFINED "command_${e_file}")
    list(APPEND checked "${e_file}")
    set("command_${e_file}" "${e_command}")
    set("directory_${e_file}" "${e_directory}")
    get_filename_component(folder "${e_file}" DIRECTORY)
    if(NOT DEFINED "folder_${folder}")
      set("folder_${folder}" "${e_file}")
    endif()
  endif()
endmacro()

math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON entry GET "${json}" ${i})
  string(JSON e_directory GET "${entry}" directory)
  string(JSON command GET "${entry}" command)
  string(JSON file GET "${entry}" file)
  if(file MATCHES "/Unity/unity_[0-9]+_cxx\\.cxx$")
    file(STRINGS "${file}" includes REGEX "^#include \"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"(.*)\"$" "\\1" e_file "${line}")
      file(RELATIVE_PATH rel "${SOURCE_DIR}" "${e_file}")
      string(REGEX REPLACE " -o ([^ ]*)/Unity/unity_[0-9]+_cxx\\.cxx\\.o -c [^ ]+$" " -o \\1/${rel}.o -c ${e_file}"
             e_command "${command}")
      add_source()
    endforeach()
  else()
    set(e_file "${file}")
    set(e_command "${command}")
    add_source()
  endif()
endforeach()

file(GLOB_RECURSE headers LIST_DIRECTORIES false
     ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/tests/*.h ${SOURCE_DIR}/bench/*.h ${SOURCE_DIR}/tools/*.h)
# A folder may hold the files of two libraries (one of them linking Qt Core
# alone): a header is checked as its own source (same name, .cpp) is
# compiled, else as the first source of its folder that includes it, else
# as the folder's first source.
foreach(header IN LISTS headers)
  get_filename_component(folder "${header}" DIRECTORY)
  while(NOT DEFINED folder_${folder} AND folder MATCHES "^${SOURCE_DIR}/.")
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
  if(NOT DEFINED folder_${folder})
    continue()  # a folder whose programs this build does not configure
  endif()
  string(REGEX REPLACE "\\.h$" ".cpp" own "${header}")
  if(DEFINED "command_${own}")
    set(source "${own}")
  else()
    set(source "${folder_${folder}}")
    file(RELATIVE_PATH included "${SOURCE_DIR}/src" "${header}")
    get_filename_component(here "${header}" DIRECTORY)
    file(GLOB neighbours "${here}/*.cpp")
    foreach(neighbour IN LISTS neighbours)
      if(DEFINED "command_${neighbour}")
        file(STRINGS "${neighbour}" includes REGEX "^#include \"${included}\"")
        if(includes)
          set(source "${neighbour}")
          break()
        endif()
      endif()
    endforeach()
  endif()
  set(e_file "${header}")
  set(e_directory "${directory_${source}}")
  string(REGEX REPLACE " -o [^ ]+ -c [^ ]+$" " -x c++-header -fsyntax-only ${header}" e_command "${command_${source}}")
  add_entry()
  list(APPEND checked "${header}")
  set("command_${header}" "${e_command}")
  set("directory_${header}" "${e_directory}")
endforeach()

file(APPEND ${written} "\n]\n")
file(RENAME ${written} ${database})

if(NOT CHECK_COMPILER)
  return()  # no compiler for the check below
endif()

# The check: each file compiled alone for its syntax, again only when it or
# a header of the checkout it includes changes, without the build's
# precompiled header: a file sees what it includes and nothing more. Clang
# checks a file in about two fifths of GCC's time: it reads of a
# precompiled header only what the file uses, where GCC loads the whole. It
# reads the same system headers as GCC, so an include a file lacks is
# lacking for both; a standard header whose content needs a builtin this
# Clang lacks (<source_location>) is empty to it and cannot be used.
#
# Parsing the system headers anew for every file would take several times
# the build, so a file is given a precompiled header of its own system
# headers where one fits: cmake/CompileAloneBases.txt lists sets of system
# headers, and a file takes the first set whose every header it includes
# itself (directly, or through a header of the checkout it includes,
# outside any #if). The set adds nothing the file would not read on its own.

# The system headers `file` includes outside any #if, itself or through the
# headers of the checkout it includes, in `out`.
function(system_headers file out)
  get_property(known GLOBAL PROPERTY "system_${file}" SET)
  if(known)
    get_property(headers GLOBAL PROPERTY "system_${file}")
    set(${out} "${headers}" PARENT_SCOPE)
    return()
  endif()
  set_property(GLOBAL PROPERTY "system_${file}" "")  # a header that includes itself
  get_filename_component(here "${file}" DIRECTORY)
  file(STRINGS "${file}" directives REGEX "^[ \t]*#[ \t]*(if|endif|include)")
  set(headers "")
  set(depth 0)
  foreach(line IN LISTS directives)
    if(line MATCHES "^[ \t]*#[ \t]*if")
      math(EXPR depth "${depth} + 1")
    elseif(line MATCHES "^[ \t]*#[ \t]*endif")
      math(EXPR depth "${depth} - 1")
    elseif(depth EQUAL 0 AND line MATCHES "^[ \t]*#[ \t]*include[ \t]*<([^>]+)>")
      list(APPEND headers "${CMAKE_MATCH_1}")
    elseif(depth EQUAL 0 AND line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(name "${CMAKE_MATCH_1}")
      foreach(folder IN ITEMS "${here}" ${SOURCE_DIR}/src ${SOURCE_DIR}/tests ${SOURCE_DIR}/cmake)
        if(EXISTS "${folder}/${name}" AND NOT IS_DIRECTORY "${folder}/${name}")
          system_headers("${folder}/${name}" more)
          list(APPEND headers ${more})
          break()
        endif()
      endforeach()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES headers)
  set_property(GLOBAL PROPERTY "system_${file}" "${headers}")
  set(${out} "${headers}" PARENT_SCOPE)
endfunction()

# The sets of system headers, heaviest first, each a line of names.
file(STRINGS ${SOURCE_DIR}/cmake/CompileAloneBases.txt bases REGEX "^[^#]")
list(LENGTH bases baseCount)
math(EXPR lastBase "${baseCount} - 1")

# The number of the first set whose every header is in `headers`, or -1.
function(base_of headers out)
  foreach(i RANGE ${lastBase})
    list(GET bases ${i} base)
    string(REPLACE " " ";" base "${base}")
    set(fits ON)
    foreach(header IN LISTS base)
      if(NOT header IN_LIST headers)
        set(fits OFF)
        break()
      endif()
    endforeach()
    if(fits)
      set(${out} ${i} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} -1 PARENT_SCOPE)
endfunction()

set(ninja ${BINARY_DIR}/alone/build.ninja)
file(WRITE ${ninja}.new "# Made by cmake/CompileDatabase.cmake: each file of the checkout compiled on its own.\n"
                    "rule alone\n"
                    "  command = cd $dir && $cmd -fsyntax-only -MMD -MF $out.d -MT $out && touch $out\n"
                    "  description = alone $in\n"
                    "  depfile = $out.d\n"
                    "  deps = gcc\n"
                    "rule precompile\n"
                    "  command = cd $dir && $cmd -fpch-instantiate-templates -Wno-pragma-system-header-outside-header"
                    " -x c++-header $in -o $out -MMD -MF $out.d -MT $out\n"
                    "  description = precompile $out\n"
                    "  depfile = $out.d\n"
                    "  deps = gcc\n"
                    "rule refuse\n"
                    "  command = echo \"$in: $why\" >&2 && false\n"
                    "  description = alone $in\n")
# First each file's command without the build's precompiled header and
# the set of system headers it could take precompiled, then the check: a
# set is precompiled only where two files or more take it, as making it
# costs more than one file's parsing.
set(precompiled "")  # the precompiled headers of the check, in order
# A header is included by an empty source rather than compiled as the main
# file, which would warn of its #pragma once.
foreach(file IN LISTS checked)
  string(REGEX REPLACE " -o [^ ]+ -c ([^ ]+)$" " -c \\1" command "${command_${file}}")
  string(REPLACE " -x c++-header -fsyntax-only ${file}" " -include ${file} -x c++ -c ${SOURCE_DIR}/cmake/empty.cpp"
         command "${command}")
  string(FIND "${command}" " " compiler_end)  # the build's compiler gives way to the check's
  string(SUBSTRING "${command}" ${compiler_end} -1 command)
  set(command "${CHECK_COMPILER} -Wno-unknown-warning-option${command}")
  system_headers("${file}" headers)
  set("headers_${file}" "${headers}")
  # The build's precompiled header, cmake_pch.hxx of a target, is left out;
  # the file's own set takes its place, made with the flags of the first
  # file that uses it. The set holds system headers alone, which the
  # project's own include folders do not reach: files of every target whose
  # other flags (macros, system folders, options) are the same share it.
  set("pch_${file}" "")
  if(command MATCHES " -include ([^ ]*/([^/ ]+)\\.dir/cmake_pch\\.hxx) ")
    set(made "${CMAKE_MATCH_1}")
    string(REPLACE " -include ${made} " " " command "${command}")
    base_of("${headers}" base)
    if(base GREATER -1)
      string(REGEX REPLACE " -c [^ ]+$" "" flags "${command}")
      string(REPLACE " -include ${file} -x c++" "" flags "${flags}")
      string(REGEX REPLACE " -I[^ ]+" "" kind "${flags}")
      string(MD5 kind "${kind}")
      string(SUBSTRING "${kind}" 0 8 kind)
      set(needs "${BINARY_DIR}/alone/${kind}.${base}.pch")
      set("pch_${file}" "${needs}")
      if(NOT needs IN_LIST precompiled)
        list(APPEND precompiled "${needs}")
        set("base_${needs}" ${base})
        set("flags_${needs}" "${flags}")
        set("dir_${needs}" "${directory_${file}}")
        set("uses_${needs}" 1)
      else()
        math(EXPR "uses_${needs}" "${uses_${needs}} + 1")
      endif()
    endif()
  endif()
  set("alone_${file}" "${command}")
endforeach()

foreach(needs IN LISTS precompiled)
  if(uses_${needs} LESS 2)
    continue()
  endif()
  set(base ${base_${needs}})
  list(GET bases ${base} names)
  string(REGEX REPLACE "([^ ]+)" "#include <\\1>" includes "${names}")
  string(REPLACE "> " ">\n" includes "${includes}")
  set(header "${BINARY_DIR}/alone/base.${base}.h")
  file(WRITE ${header}.new "${includes}\n")
  file(COPY_FILE ${header}.new ${header} ONLY_IF_DIFFERENT)
  file(REMOVE ${header}.new)
  string(REPLACE "$" "$$" flags "${flags_${needs}}")
  file(APPEND ${ninja}.new "build ${needs}: precompile ${header}\n"
                      "  dir = ${dir_${needs}}\n"
                      "  cmd = ${flags}\n")
endforeach()

foreach(file IN LISTS checked)
  set(command "${alone_${file}}")
  set(needs "${pch_${file}}")
  if(needs AND uses_${needs} GREATER 1)
    string(REPLACE " -c " " -include-pch ${needs} -c " command "${command}")
    set(needs " | ${needs}")
  else()
    set(needs "")
  endif()
  set(headers "${headers_${file}}")
  string(REPLACE "$" "$$" command "${command}")
  file(RELATIVE_PATH rel "${SOURCE_DIR}" "${file}")
  # The libraries that link Qt Core alone include no header of Qt's window
  # modules: their include path reaches none (ZORVEK_QT_CORE_HEADERS), and
  # the check names such a header as it lists the file.
  set(windowHeaders "${headers}")
  list(FILTER windowHeaders INCLUDE REGEX "^Qt(Gui|Widgets|PrintSupport|Xml|Test)(/|$)")
  if(windowHeaders AND command MATCHES " -DQT_CORE_LIB " AND NOT command MATCHES " -DQT_GUI_LIB ")
    list(JOIN windowHeaders ", " named)
    file(APPEND ${ninja}.new "build ${BINARY_DIR}/alone/${rel}.ok: refuse ${file}\n"
                        "  why = a library that links Qt Core alone includes ${named}\n")
  else()
    file(APPEND ${ninja}.new "build ${BINARY_DIR}/alone/${rel}.ok: alone ${file}${needs}\n"
                        "  dir = ${directory_${file}}\n"
                        "  cmd = ${command}\n")
  endif()
  # Named groups, a top folder's sources or headers: `ninja -C alone
  # src-sources` checks only those.
  string(REGEX MATCH "^[^/]+" top "${rel}")
  if(file MATCHES "\\.h$")
    set(group ${top}-headers)
  else()
    set(group ${top}-sources)
  endif()
  if(NOT DEFINED "members_${group}")
    list(APPEND groups ${group})
  endif()
  string(APPEND "members_${group}" " ${BINARY_DIR}/alone/${rel}.ok")
endforeach()
foreach(group IN LISTS groups)
  file(APPEND ${ninja}.new "build ${group}: phony${members_${group}}\n")
endforeach()
file(APPEND ${ninja}.new "default${members_src-sources}${members_src-headers}${members_tools-sources}${members_tools-headers}"
                         "${members_tests-sources}${members_tests-headers}${members_bench-sources}${members_bench-headers}\n")
file(COPY_FILE ${ninja}.new ${ninja} ONLY_IF_DIFFERENT)
file(REMOVE ${ninja}.new)
