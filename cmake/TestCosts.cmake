# The order CTest starts the tests in before it has timed them itself (on
# a fresh checkout): by their COST, the seconds each took on a run on 2
# cores, listed in tests/test-costs.txt
# (scripts/test-costs.sh writes it from a run's own times), so that the
# longest start first rather than last, alone at the end of the run. A
# test not listed yet costs its number of cases (a test suite) or nothing.

set(ZORVEK_TEST_COSTS_FILE ${CMAKE_SOURCE_DIR}/tests/test-costs.txt)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ZORVEK_TEST_COSTS_FILE})
file(STRINGS ${ZORVEK_TEST_COSTS_FILE} zorvek_cost_lines REGEX "^[0-9]")
set_property(GLOBAL PROPERTY ZORVEK_COSTED_TESTS "")
foreach(line IN LISTS zorvek_cost_lines)
  if(line MATCHES "^([0-9.]+) +([^ ]+)$")
    set_property(GLOBAL APPEND PROPERTY ZORVEK_COSTED_TESTS "${CMAKE_MATCH_2}")
    set_property(GLOBAL PROPERTY "ZORVEK_TEST_COST_${CMAKE_MATCH_2}" "${CMAKE_MATCH_1}")
  endif()
endforeach()

# The lines of a CTest file that give every listed test whose name starts
# with `prefix` its cost, in `out`; CTest passes over a name it has no
# test of.
function(zorvek_test_cost_lines prefix out)
  set(lines "")
  get_property(tests GLOBAL PROPERTY ZORVEK_COSTED_TESTS)
  foreach(test IN LISTS tests)
    string(FIND "${test}" "${prefix}" at)
    if(at EQUAL 0)
      get_property(cost GLOBAL PROPERTY "ZORVEK_TEST_COST_${test}")
      string(APPEND lines "set_tests_properties([=[${test}]=] PROPERTIES COST ${cost})\n")
    endif()
  endforeach()
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# Gives a test added here its listed cost.
function(zorvek_test_cost test)
  get_property(cost GLOBAL PROPERTY "ZORVEK_TEST_COST_${test}")
  if(cost)
    set_tests_properties("${test}" PROPERTIES COST "${cost}")
  endif()
endfunction()
