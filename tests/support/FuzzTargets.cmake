# libFuzzer targets for every file the game reads from outside, beside the animation reader's
# (tests/battle). Like that one they are built by clang++ on the side from the sources they
# exercise, and CTest runs each for a few seconds from its seeds: the small files kept in
# tests/fuzz/corpus/<name> (every input that once broke a reader among them) and, for images and
# sheets, real files copied from the build's resources into <build>/tests/fuzz_seeds/<name>. The
# scratch corpus the run writes to is emptied first. For a long run:
#   <build>/tests/fuzz/<name> -close_fd_mask=2 -max_total_time=600 <scratch dir> <seed dirs>
# A second build of the same sources (the Release run of scripts/run-tests.sh) skips them.
if(NOT FT_BUILD_FUZZER)
    return()
endif()
find_program(FT_FILE_FUZZ_CLANGXX NAMES clang++)
set(FT_FILE_FUZZ_WORKS FALSE)
if(FT_FILE_FUZZ_CLANGXX)
    set(_probe ${CMAKE_CURRENT_BINARY_DIR}/file_fuzz_probe.cpp)
    file(WRITE ${_probe} "#include <cstddef>\n#include <cstdint>\nextern \"C\" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n")
    execute_process(COMMAND ${FT_FILE_FUZZ_CLANGXX} -fsanitize=fuzzer ${_probe} -o ${CMAKE_CURRENT_BINARY_DIR}/file_fuzz_probe
                    RESULT_VARIABLE _probe_result OUTPUT_QUIET ERROR_QUIET)
    if(_probe_result EQUAL 0)
        set(FT_FILE_FUZZ_WORKS TRUE)
    endif()
endif()
if(NOT FT_FILE_FUZZ_WORKS)
    message(STATUS "clang++ with libFuzzer not found: the file readers are not fuzzed")
    return()
endif()

execute_process(COMMAND pkg-config --cflags sdl2 SDL2_image SDL2_ttf SDL2_mixer fontconfig tinyxml2
                OUTPUT_VARIABLE _fuzz_cflags OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND pkg-config --libs sdl2 SDL2_image SDL2_ttf SDL2_mixer fontconfig tinyxml2 zlib
                OUTPUT_VARIABLE _fuzz_libs OUTPUT_STRIP_TRAILING_WHITESPACE)
separate_arguments(_fuzz_cflags UNIX_COMMAND "${_fuzz_cflags}")
separate_arguments(_fuzz_libs UNIX_COMMAND "${_fuzz_libs}")
set(_fuzz_includes -I${CMAKE_SOURCE_DIR}/engine/include -I${CMAKE_SOURCE_DIR}/engine/src
    -I${CMAKE_SOURCE_DIR}/engine/sdl -I${CMAKE_SOURCE_DIR}/app -I${CMAKE_SOURCE_DIR}/tests/support)

# The engine's own source lists, for the targets that need the whole engine.
include(${CMAKE_SOURCE_DIR}/engine/sources-core.cmake)
include(${CMAKE_SOURCE_DIR}/engine/sources-render.cmake)
include(${CMAKE_SOURCE_DIR}/engine/sources-platform.cmake)
include(${CMAKE_SOURCE_DIR}/engine/sources-sdl.cmake)
set(_engine_all ${ENGINE_CORE_SOURCES} ${ENGINE_RENDER_SOURCES} ${ENGINE_PLATFORM_SOURCES} ${ENGINE_SDL_SOURCES})
set(_store_sources ${CMAKE_SOURCE_DIR}/engine/src/platform/CCUserDefault.cpp
    ${CMAKE_SOURCE_DIR}/engine/src/platform/CCFileUtils.cpp ${CMAKE_SOURCE_DIR}/engine/src/platform/DurableFile.cpp
    ${CMAKE_SOURCE_DIR}/engine/src/platform/CCTime.cpp ${CMAKE_SOURCE_DIR}/engine/src/core/CCCommon.cpp)
set(_app_files ${CMAKE_SOURCE_DIR}/app/KeyValueFile.cpp ${CMAKE_SOURCE_DIR}/app/PlatformDefaults.cpp
    ${CMAKE_SOURCE_DIR}/app/Analytics.cpp ${CMAKE_SOURCE_DIR}/app/AppKeySetting.cpp
    ${CMAKE_SOURCE_DIR}/engine/src/platform/CCFileUtils.cpp ${CMAKE_SOURCE_DIR}/engine/src/platform/DurableFile.cpp
    ${CMAKE_SOURCE_DIR}/engine/src/platform/CCTime.cpp ${CMAKE_SOURCE_DIR}/engine/src/core/CCCommon.cpp)

# Real resources as seeds, and fresh scratch corpora (the animation reader's too), before any run.
set(_resource_seeds ${CMAKE_CURRENT_BINARY_DIR}/fuzz_seeds)
set(_scratch_corpora ${CMAKE_CURRENT_BINARY_DIR}/ppanimation_fuzz_corpus)
foreach(_target userdefault_fuzz platformdefaults_fuzz onlineparams_fuzz image_fuzz spritesheet_fuzz)
    list(APPEND _scratch_corpora ${CMAKE_CURRENT_BINARY_DIR}/${_target}_corpus)
endforeach()
add_test(NAME fuzz.ResourceSeeds COMMAND ${CMAKE_COMMAND} -DRESOURCES=${FT_RESOURCES_DIR} -DSEEDS=${_resource_seeds}
         "-DSCRATCH=${_scratch_corpora}" -P ${CMAKE_SOURCE_DIR}/tests/fuzz/CopyResourceSeeds.cmake)
set_tests_properties(fuzz.ResourceSeeds PROPERTIES FIXTURES_SETUP fuzz_resource_seeds)

function(ft_add_file_fuzz_target name entry)
    set(_exe ${CMAKE_CURRENT_BINARY_DIR}/fuzz/${name})
    set(_sources ${entry} ${ARGN})
    add_custom_command(OUTPUT ${_exe}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/fuzz
        COMMAND ${FT_FILE_FUZZ_CLANGXX} -std=c++17 -O1 -g -fsanitize=fuzzer,address,undefined
                -fno-sanitize-recover=undefined ${_fuzz_includes} ${_fuzz_cflags} ${_sources} ${_fuzz_libs} -o ${_exe}
        DEPENDS ${_sources}
        COMMENT "Building the ${name} fuzz target with clang"
        COMMAND_EXPAND_LISTS)
    add_custom_target(${name} ALL DEPENDS ${_exe})
    set(_corpus ${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus)
    set(_seeds ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${name})
    if(name STREQUAL "image_fuzz" OR name STREQUAL "spritesheet_fuzz")
        list(APPEND _seeds ${_resource_seeds}/${name})
    endif()
    # The readers log every file they refuse; stderr is closed so the run is not all logging. An
    # input that takes 10 s (a reader stalled) fails the run like a crash.
    add_test(NAME fuzz.${name} COMMAND ${_exe} -max_total_time=4 -timeout=10 -seed=1 -rss_limit_mb=2048 -close_fd_mask=2
             ${_corpus} ${_seeds})
    set_tests_properties(fuzz.${name} PROPERTIES TIMEOUT 120 FIXTURES_REQUIRED fuzz_resource_seeds
                         ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()

ft_add_file_fuzz_target(userdefault_fuzz ${CMAKE_SOURCE_DIR}/tests/engine/platform/fuzz/UserDefaultFuzz.cpp ${_store_sources})
ft_add_file_fuzz_target(platformdefaults_fuzz ${CMAKE_SOURCE_DIR}/tests/app/fuzz/PlatformDefaultsFuzz.cpp ${_app_files})
ft_add_file_fuzz_target(onlineparams_fuzz ${CMAKE_SOURCE_DIR}/tests/app/fuzz/OnlineParamsFuzz.cpp ${_app_files})
ft_add_file_fuzz_target(image_fuzz ${CMAKE_SOURCE_DIR}/tests/engine/render/fuzz/ImageFuzz.cpp
    ${CMAKE_SOURCE_DIR}/engine/sdl/ImageCodec.cpp)
ft_add_file_fuzz_target(spritesheet_fuzz ${CMAKE_SOURCE_DIR}/tests/engine/render/fuzz/SpriteSheetFuzz.cpp ${_engine_all})
