# quorble_add_test(<name> SOURCES <files...> [LABEL unit|gui|e2e] [LIBS <targets...>])
# builds one Qt Test program and registers it with CTest under the given label.
find_package(Qt6 REQUIRED COMPONENTS Test)

function(quorble_add_test name)
    cmake_parse_arguments(ARG "" "LABEL" "SOURCES;LIBS" ${ARGN})
    if(NOT ARG_LABEL)
        set(ARG_LABEL unit)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE quorble_options quorble_core quorble_test_support Qt6::Test ${ARG_LIBS})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        LABELS ${ARG_LABEL}
        ENVIRONMENT "LANG=en_US.UTF-8;LC_ALL=en_US.UTF-8;TZ=America/New_York;QT_QPA_PLATFORM=offscreen;QUORBLE_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data")
endfunction()

# quorble_add_fuzzer(<name> SOURCES <files...>) builds a libFuzzer target when QUORBLE_FUZZ is on,
# and always a replay program that CTest runs over tests/fuzz/corpus/<name>.
function(quorble_add_fuzzer name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    set(corpus "${PROJECT_SOURCE_DIR}/tests/fuzz/corpus/${name}")
    if(QUORBLE_FUZZ)
        add_executable(fuzz_${name} ${ARG_SOURCES})
        target_link_libraries(fuzz_${name} PRIVATE quorble_options quorble_core ${ARG_LIBS})
        target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
        target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    endif()
    add_executable(replay_${name} ${ARG_SOURCES} "${PROJECT_SOURCE_DIR}/tests/fuzz/ReplayMain.cpp")
    target_link_libraries(replay_${name} PRIVATE quorble_options quorble_core ${ARG_LIBS})
    if(QUORBLE_BUILD_TESTS)
        add_test(NAME fuzz_replay_${name} COMMAND replay_${name} "${corpus}")
        set_tests_properties(fuzz_replay_${name} PROPERTIES LABELS fuzz
            ENVIRONMENT "LANG=en_US.UTF-8;LC_ALL=en_US.UTF-8")
    endif()
endfunction()
