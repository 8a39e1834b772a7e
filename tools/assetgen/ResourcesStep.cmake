# ft_resources_step(TARGET DIR dir RECORD file CHECKER exe COMMAND generator args... [DEPENDS file...]
#                   [COMMENT text])
#
# A target that fills DIR with a generator at build time and keeps it whole. The generator runs when
# it or a DEPENDS changes, and also when a file it left in DIR is missing or was replaced: on every
# build the CHECKER (assetgen_check) compares DIR with the RECORD the last generation left (each
# file's size and modification time) and, when they differ, says what it found and touches a mark
# the generation depends on. The check always runs but touches the mark only then, and Ninja looks
# at the mark again once the check has run (restat), so a build that finds DIR as it was costs one
# small process and generates nothing.
function(ft_resources_step target)
    cmake_parse_arguments(ARG "" "DIR;RECORD;CHECKER;COMMENT" "COMMAND;DEPENDS" ${ARGN})
    set(_mark ${ARG_RECORD}.changed)
    # Never written: its absence makes the check run on every build.
    set(_check ${ARG_RECORD}.check)
    add_custom_command(
        OUTPUT ${_check}
        BYPRODUCTS ${_mark}
        COMMAND ${ARG_CHECKER} --check ${ARG_RECORD} ${ARG_DIR} ${_mark}
        DEPENDS ${ARG_CHECKER}
        COMMENT "Checking the files in ${ARG_DIR}"
        VERBATIM)
    set_source_files_properties(${_check} PROPERTIES SYMBOLIC TRUE)
    add_custom_command(
        OUTPUT ${ARG_RECORD}
        COMMAND ${ARG_COMMAND}
        COMMAND ${ARG_CHECKER} --record ${ARG_RECORD} ${ARG_DIR}
        DEPENDS ${ARG_DEPENDS} ${_mark}
        COMMENT "${ARG_COMMENT}"
        VERBATIM)
    add_custom_target(${target} ALL DEPENDS ${_check} ${ARG_RECORD})
endfunction()
