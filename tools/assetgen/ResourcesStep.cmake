# ft_resources_step(TARGET DIR dir RECORD file CHECKER exe COMMAND generator args... [DEPENDS file...]
#                   [COMMENT text])
#
# A target that fills DIR with a generator at build time and keeps it whole. The generator runs when
# it or a DEPENDS changes, and also when a file it left in DIR is missing or was replaced: on every
# build the CHECKER (assetgen_check) compares DIR with the RECORD the last generation left (each
# file's size and modification time) and, when they differ, says what it found and touches a mark
# the generation depends on. The check always runs but touches the mark only then (or when the mark
# is missing), so a build that finds DIR as it was costs one small process and generates nothing.
# The check is a target of its own (TARGET_check), which TARGET depends on, so that every generator
# has finished it before looking at the mark. Ninja knows the mark as the check's byproduct and
# looks at it again after the check (restat). A Makefile build has no rule for it: it makes each
# target in a make of its own, so TARGET's sees the mark as the check left it, and stops if it is
# missing, which is why the checker makes a missing mark.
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
    add_custom_target(${target}_check DEPENDS ${_check})
    add_custom_target(${target} ALL DEPENDS ${ARG_RECORD})
    add_dependencies(${target} ${target}_check)
endfunction()
