# Runs one fuzz target (TARGET with ARGS) with its scratch data directories under SCRATCH, and
# fails like a crash when the run leaves anything there: fuzzing must not fill a memory file
# system run after run.
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
set(ENV{FT_FUZZ_SCRATCH} "${SCRATCH}")
execute_process(COMMAND "${TARGET}" ${ARGS} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${TARGET} failed (${result})")
endif()
file(GLOB left "${SCRATCH}/*")
if(left)
    message(FATAL_ERROR "${TARGET} left its scratch files behind: ${left}")
endif()
