# Builds a scratch project whose one target is made by ft_resources_step (the step that generates
# the game's resources) around a generator that writes two files and counts its runs, then deletes
# and replaces its files between builds: each must be generated again, and a build that finds them
# as they were must generate nothing. Every build runs four jobs at once, as a parallel build of the
# game does. Without GENERATOR it runs itself under Ninja and under Unix Makefiles, each that is
# installed.
#   cmake -DSOURCE_DIR=... -DCHECKER=... -DSCRATCH=... [-DGENERATOR=... -DMAKE_PROGRAM=...] -P this
foreach(_var SOURCE_DIR CHECKER SCRATCH)
    if(NOT ${_var})
        message(FATAL_ERROR "${_var} is not set")
    endif()
endforeach()

if(NOT GENERATOR)
    # Each generator's program, under the generator's name made an identifier.
    find_program(_program_Ninja NAMES ninja ninja-build)
    find_program(_program_Unix_Makefiles NAMES gmake make)
    if(NOT _program_Ninja AND NOT _program_Unix_Makefiles)
        message(FATAL_ERROR "neither ninja nor make is installed")
    endif()
    set(_failed)
    foreach(_generator Ninja "Unix Makefiles")
        string(MAKE_C_IDENTIFIER ${_generator} _name)
        if(NOT _program_${_name})
            message(STATUS "${_generator}: not installed, not tried")
            continue()
        endif()
        execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${SOURCE_DIR} -DCHECKER=${CHECKER}
            -DSCRATCH=${SCRATCH}/${_name} -DGENERATOR=${_generator} -DMAKE_PROGRAM=${_program_${_name}}
            -P ${CMAKE_CURRENT_LIST_FILE} RESULT_VARIABLE _result)
        if(NOT _result EQUAL 0)
            list(APPEND _failed ${_generator})
        endif()
    endforeach()
    if(_failed)
        list(JOIN _failed " and " _failed)
        message(FATAL_ERROR "the resources step fails under ${_failed} (above)")
    endif()
    file(REMOVE_RECURSE ${SCRATCH})
    return()
endif()

file(REMOVE_RECURSE ${SCRATCH})
set(_src ${SCRATCH}/src)
set(_build ${SCRATCH}/build)
set(_out ${_build}/out)
set(_runs ${_build}/runs.txt)
file(WRITE ${_src}/generate.cmake "
file(WRITE \${OUT}/a.txt \"generated a\\n\")
file(WRITE \${OUT}/b.txt \"generated b\\n\")
file(APPEND \${RUNS} \"run\\n\")
")
file(WRITE ${_src}/CMakeLists.txt "
cmake_minimum_required(VERSION 3.20)
project(ResourcesStepTest NONE)
include([==[${SOURCE_DIR}/tools/assetgen/ResourcesStep.cmake]==])
ft_resources_step(resources
    DIR [==[${_out}]==]
    RECORD [==[${_build}/generated.stamp]==]
    CHECKER [==[${CHECKER}]==]
    COMMAND \${CMAKE_COMMAND} \"-DOUT=${_out}\" \"-DRUNS=${_runs}\" -P [==[${_src}/generate.cmake]==]
    DEPENDS [==[${_src}/generate.cmake]==]
    COMMENT \"Generating\")
")

set(_make)
if(MAKE_PROGRAM)
    set(_make -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${_src} -B ${_build} -G ${GENERATOR} ${_make}
    RESULT_VARIABLE _result OUTPUT_VARIABLE _output ERROR_VARIABLE _output)
if(NOT _result EQUAL 0)
    message(FATAL_ERROR "the scratch project does not configure:\n${_output}")
endif()

# Builds the scratch project and checks how many times the generator has run so far, and that what
# the build printed holds `said` (the checker's line naming what it found).
function(build_expecting runs said)
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${_build} --parallel 4
        RESULT_VARIABLE _result OUTPUT_VARIABLE _output ERROR_VARIABLE _output)
    if(NOT _result EQUAL 0)
        message(FATAL_ERROR "after \"${step}\" the build failed:\n${_output}")
    endif()
    file(STRINGS ${_runs} _lines)
    list(LENGTH _lines _count)
    if(NOT _count EQUAL runs)
        message(FATAL_ERROR "after \"${step}\" the generator has run ${_count} times, not ${runs}:\n${_output}")
    endif()
    if(said AND NOT _output MATCHES "${said}")
        message(FATAL_ERROR "after \"${step}\" the build did not say \"${said}\":\n${_output}")
    endif()
    foreach(_name a b)
        file(READ ${_out}/${_name}.txt _text)
        if(NOT _text STREQUAL "generated ${_name}\n")
            message(FATAL_ERROR "after \"${step}\" ${_name}.txt holds \"${_text}\"")
        endif()
    endforeach()
endfunction()

set(step "the first build")
build_expecting(1 "")
set(step "a build with nothing changed")
build_expecting(1 "")

set(step "a.txt deleted")
file(REMOVE ${_out}/a.txt)
build_expecting(2 "a.txt is missing; generating the resources again")
build_expecting(2 "")

set(step "b.txt replaced")
file(WRITE ${_out}/b.txt "something else\n")
build_expecting(3 "b.txt has changed since it was generated; generating the resources again")
build_expecting(3 "")

set(step "the output directory deleted")
file(REMOVE_RECURSE ${_out})
build_expecting(4 "a.txt is missing")

# The build's own mark that a generation is needed: a Makefile build cannot do without it.
set(step "the mark deleted")
file(REMOVE ${_build}/generated.stamp.changed)
build_expecting(5 "generated.stamp.changed is missing; generating the resources again")

set(step "the generator changed")
file(APPEND ${_src}/generate.cmake "# changed\n")
build_expecting(6 "")
build_expecting(6 "")

file(REMOVE_RECURSE ${SCRATCH})
