# quorble_add_test(<name> SOURCES <files...> [LABEL unit|gui|e2e] [LIBS <targets...>] [ENV <VAR=value...>])
# builds one Qt Test program and registers it with CTest under the given label.
# quorble_add_test(<name> TARGET <program> [LABEL ...] [ENV <VAR=value...>]) runs an existing test program
# once more, typically under another locale. ENV entries replace the pinned defaults of the same name.
find_package(Qt6 REQUIRED COMPONENTS Test)

function(quorble_add_test name)
    cmake_parse_arguments(ARG "" "LABEL;TARGET" "SOURCES;LIBS;ENV" ${ARGN})
    if(NOT ARG_LABEL)
        set(ARG_LABEL unit)
    endif()
    if(ARG_TARGET)
        set(program ${ARG_TARGET})
    else()
        set(program ${name})
        add_executable(${name} ${ARG_SOURCES})
        target_link_libraries(${name} PRIVATE quorble_options quorble_core quorble_test_support Qt6::Test ${ARG_LIBS})
    endif()
    # LANGUAGE would name the interface languages before LC_ALL does: emptied, so the pinned locale decides.
    set(env LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8 LANGUAGE= TZ=America/New_York QT_QPA_PLATFORM=offscreen
        QUORBLE_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data)
    foreach(entry IN LISTS ARG_ENV)
        string(REGEX REPLACE "=.*" "" variable "${entry}")
        list(FILTER env EXCLUDE REGEX "^${variable}=")
    endforeach()
    list(APPEND env ${ARG_ENV})
    add_test(NAME ${name} COMMAND ${program})
    set_tests_properties(${name} PROPERTIES LABELS ${ARG_LABEL} ENVIRONMENT "${env}")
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
