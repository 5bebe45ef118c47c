# One INTERFACE target carries the language standard, the strict Qt defines and the warnings
# that every target of the project builds with.
add_library(quorble_options INTERFACE)
target_compile_features(quorble_options INTERFACE cxx_std_20)
target_compile_definitions(quorble_options INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_CAST_TO_ASCII
    QT_NO_CAST_FROM_BYTEARRAY
    QT_USE_QSTRINGBUILDER
    QT_NO_KEYWORDS
    QUORBLE_VERSION_TEXT="${PROJECT_VERSION}")
target_compile_options(quorble_options INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wold-style-cast -Wnon-virtual-dtor)
if(QUORBLE_WERROR)
    target_compile_options(quorble_options INTERFACE -Werror)
endif()

if(QUORBLE_SANITIZE)
    string(REPLACE ";" "," _quorble_san "${QUORBLE_SANITIZE}")
    add_compile_options(-fsanitize=${_quorble_san} -fno-omit-frame-pointer -fno-sanitize-recover=all)
    add_link_options(-fsanitize=${_quorble_san})
endif()

if(QUORBLE_FUZZ)
    # Coverage instrumentation for everything the fuzz targets reach.
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
