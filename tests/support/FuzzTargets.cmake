# libFuzzer targets for every file the game reads from outside. They exist in a sanitizer build
# whose compiler is clang (see FT_FUZZ in the top CMakeLists.txt): the readers are compiled with
# coverage inside the build's own libraries, and each target is only its entry point linked with
# them. CTest runs each for a few seconds from its seeds: the small files kept in
# tests/fuzz/corpus/<name> (every input that once broke a reader among them) and real files copied
# from the build's resources into <build>/tests/fuzz_seeds/<name>. The scratch corpus the run
# writes to is emptied first. For a long run:
#   <build>/tests/fuzz/<name> -close_fd_mask=2 -max_total_time=600 <scratch dir> <seed dirs>
if(NOT FT_FUZZ)
    return()
endif()

set(FT_FUZZ_DIR ${CMAKE_CURRENT_BINARY_DIR}/fuzz)
set(_resource_seeds ${CMAKE_CURRENT_BINARY_DIR}/fuzz_seeds)
set(_targets userdefault_fuzz platformdefaults_fuzz onlineparams_fuzz image_fuzz spritesheet_fuzz ppanimation_fuzz)

# Real resources as seeds, and fresh scratch corpora, before any run.
set(_scratch_corpora)
foreach(_target IN LISTS _targets)
    list(APPEND _scratch_corpora ${CMAKE_CURRENT_BINARY_DIR}/${_target}_corpus)
endforeach()
add_test(NAME fuzz.ResourceSeeds COMMAND ${CMAKE_COMMAND} -DRESOURCES=${FT_RESOURCES_DIR} -DSEEDS=${_resource_seeds}
         "-DSCRATCH=${_scratch_corpora}" -P ${CMAKE_SOURCE_DIR}/tests/fuzz/CopyResourceSeeds.cmake)
set_tests_properties(fuzz.ResourceSeeds PROPERTIES FIXTURES_SETUP fuzz_resource_seeds)

# ft_add_fuzz_target(name entry.cpp LIBS lib... [SEEDS dir...] [FIXTURES fixture...])
function(ft_add_fuzz_target name entry)
    cmake_parse_arguments(F "" "" "LIBS;SEEDS;FIXTURES" ${ARGN})
    add_executable(${name} ${entry})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support ${CMAKE_SOURCE_DIR}/engine/sdl
        ${CMAKE_SOURCE_DIR}/engine/src)
    target_link_libraries(${name} PRIVATE ${F_LIBS})
    ft_target_setup(${name})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${FT_FUZZ_DIR})
    set(_seeds ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${name} ${F_SEEDS})
    # The readers log every file they refuse; stderr is closed so the run is not all logging. An
    # input that takes 10 s (a reader stalled) fails the run like a crash.
    # The run goes through a script that also fails it when it leaves scratch files behind.
    set(_args -max_total_time=3 -timeout=10 -seed=1 -rss_limit_mb=2048 -close_fd_mask=2
              ${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus ${_seeds})
    add_test(NAME fuzz.${name}
        COMMAND ${CMAKE_COMMAND} -DTARGET=$<TARGET_FILE:${name}> "-DARGS=${_args}"
                -DSCRATCH=${CMAKE_CURRENT_BINARY_DIR}/fuzz_scratch/${name} -P ${CMAKE_SOURCE_DIR}/tests/fuzz/RunFuzzTarget.cmake)
    set_tests_properties(fuzz.${name} PROPERTIES TIMEOUT 120 COST 4
        FIXTURES_REQUIRED "fuzz_resource_seeds;${F_FIXTURES}" ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()

ft_add_fuzz_target(userdefault_fuzz ${CMAKE_SOURCE_DIR}/tests/engine/platform/fuzz/UserDefaultFuzz.cpp LIBS ccengine)
ft_add_fuzz_target(platformdefaults_fuzz ${CMAKE_SOURCE_DIR}/tests/app/fuzz/PlatformDefaultsFuzz.cpp LIBS app_shell)
ft_add_fuzz_target(onlineparams_fuzz ${CMAKE_SOURCE_DIR}/tests/app/fuzz/OnlineParamsFuzz.cpp LIBS app_shell)
ft_add_fuzz_target(image_fuzz ${CMAKE_SOURCE_DIR}/tests/engine/render/fuzz/ImageFuzz.cpp LIBS ccengine
    SEEDS ${_resource_seeds}/image_fuzz)
ft_add_fuzz_target(spritesheet_fuzz ${CMAKE_SOURCE_DIR}/tests/engine/render/fuzz/SpriteSheetFuzz.cpp LIBS ccengine
    SEEDS ${_resource_seeds}/spritesheet_fuzz)

# The animation reader's seeds are also written by a small program of the test build.
add_executable(ppanimation_fuzz_seeds ${CMAKE_SOURCE_DIR}/tests/battle/fuzz/WriteFuzzSeeds.cpp)
ft_target_setup(ppanimation_fuzz_seeds)
set(_animation_seeds ${CMAKE_CURRENT_BINARY_DIR}/ppanimation_fuzz_seeds.d)
file(MAKE_DIRECTORY ${_animation_seeds})
add_test(NAME fuzz.ppanimation_fuzz_seeds COMMAND ppanimation_fuzz_seeds ${_animation_seeds})
set_tests_properties(fuzz.ppanimation_fuzz_seeds PROPERTIES FIXTURES_SETUP ppanimation_seeds)
ft_add_fuzz_target(ppanimation_fuzz ${CMAKE_SOURCE_DIR}/tests/battle/fuzz/PPAnimationFuzz.cpp LIBS game
    SEEDS ${_animation_seeds} ${_resource_seeds}/ppanimation_fuzz FIXTURES ppanimation_seeds)
