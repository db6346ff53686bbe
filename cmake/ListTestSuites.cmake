# Lists the test suites of a GoogleTest program as CTest tests, one a
# suite (see cmake/TestSuites.cmake).
#
#   cmake -DPROGRAM=<test program> -DNAME=<its name> -DOUTPUT=<file to write>
#         -DENVIRONMENT=<VAR=value;...> -DWORKING_DIRECTORY=<folder>
#         -P ListTestSuites.cmake
#
# A suite's test is named <program>:<suite> and runs the program with
# --gtest_filter=<suite>.*. Its cost is its number of tests, so that CTest
# starts the larger suites first, unless tests/test-costs.txt gives the
# time it took (cmake/TestCosts.cmake); its time limit grows with that
# number.

cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${ENVIRONMENT} ${PROGRAM} --gtest_list_tests
                WORKING_DIRECTORY ${WORKING_DIRECTORY}
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${result}):\n${listing}\n${errors}")
endif()

# The listing: a suite's line ("Suite." and perhaps a "# TypeParam" note),
# then its tests, each indented.
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    if(NOT suite MATCHES "^DISABLED_")
      list(APPEND suites "${suite}")
      set("count_${suite}" 0)
    endif()
  elseif(line MATCHES "^  [^ ]" AND DEFINED suite AND DEFINED "count_${suite}")
    math(EXPR "count_${suite}" "${count_${suite}} + 1")
  endif()
endforeach()

set(text "# Made by cmake/ListTestSuites.cmake from ${NAME} --gtest_list_tests\n")
foreach(suite IN LISTS suites)
  set(count "${count_${suite}}")
  math(EXPR timeout "300 + 20 * ${count}")
  if(timeout GREATER 1200)
    set(timeout 1200)
  endif()
  set(test "${NAME}:${suite}")
  string(APPEND text
    "add_test([=[${test}]=] [==[${PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
    "set_tests_properties([=[${test}]=] PROPERTIES WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==]"
    " ENVIRONMENT [==[${ENVIRONMENT}]==] COST ${count} TIMEOUT ${timeout})\n")
endforeach()
file(WRITE ${OUTPUT} "${text}")
