# Run at build time (cmake -P) after a test executable is linked: lists its GoogleTest suites and
# writes one CTest test per suite. A process per suite instead of per test case: under the
# sanitizers starting a test process costs more than most tests, and the fixtures already give
# every test case a fresh engine.
#   -D EXE=<test executable> -D AREA=<name prefix> -D OUT=<file to write>
execute_process(COMMAND ${EXE} --gtest_list_tests
    OUTPUT_VARIABLE listing RESULT_VARIABLE result ERROR_VARIABLE errors TIMEOUT 120)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${EXE} --gtest_list_tests failed (${result}):\n${errors}")
endif()

string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suite "")
set(content "")
set(count 0)
include(${CMAKE_CURRENT_LIST_DIR}/SuiteCosts.cmake)
macro(flush_suite)
    if(NOT suite STREQUAL "" AND count GREATER 0)
        # A costlier suite starts earlier, so the long ones do not end a parallel run alone.
        math(EXPR whole "${count} / 10")
        math(EXPR tenth "${count} % 10")
        ft_test_cost("${AREA}.${suite}" "${whole}.${tenth}" cost)
        string(APPEND content
            "add_test([==[${AREA}.${suite}]==] [==[${EXE}]==] [==[--gtest_filter=${suite}.*]==])\n"
            "set_tests_properties([==[${AREA}.${suite}]==] PROPERTIES ENVIRONMENT [==[SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy]==] COST ${cost})\n")
    endif()
endmacro()
foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
        flush_suite()
        set(suite "${CMAKE_MATCH_1}")
        set(count 0)
    elseif(line MATCHES "^  [^ ]")
        math(EXPR count "${count} + 1")
    endif()
endforeach()
flush_suite()
if(content STREQUAL "")
    message(FATAL_ERROR "${EXE} lists no tests")
endif()
file(WRITE ${OUT} "${content}")
