include(${CMAKE_CURRENT_LIST_DIR}/TestCosts.cmake)

# One CTest test per test suite of a GoogleTest program: the suite's tests
# run in one process, one after another, as they run when the program is
# started by hand. A process of a test program takes a quarter of a second
# to start (the application library and Qt loaded and relocated), which,
# paid once per test, was a third of the test run; a suite still runs
# apart from every other suite, so no suite depends on what another left.
#
# The suites are listed when the program is built (cmake/ListTestSuites.cmake
# writes <program>_suites.cmake), and CTest reads the list through the
# folder's TEST_INCLUDE_FILES, as GoogleTest's own discovery does; the
# suites' listed costs follow it (cmake/TestCosts.cmake).
#   zorvek_add_test_suites(<target> ENVIRONMENT <VAR=value>...)
function(zorvek_add_test_suites target)
  cmake_parse_arguments(ARG "" "" "ENVIRONMENT" ${ARGN})
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND}
            -DPROGRAM=$<TARGET_FILE:${target}> -DNAME=${target} -DOUTPUT=${list_file}
            "-DENVIRONMENT=${ARG_ENVIRONMENT}" -DWORKING_DIRECTORY=${CMAKE_CURRENT_BINARY_DIR}
            -P ${CMAKE_SOURCE_DIR}/cmake/ListTestSuites.cmake
    BYPRODUCTS ${list_file}
    VERBATIM)
  zorvek_test_cost_lines("${target}:" costs)
  file(WRITE ${include_file}
    "if(EXISTS \"${list_file}\")\n"
    "  include(\"${list_file}\")\n"
    "else()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n"
    "${costs}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
