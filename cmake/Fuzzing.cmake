# libFuzzer targets (tests/fuzz), built with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer, in a build folder of their own:
#   cmake -S . -B build-fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DTARNEVIK_FUZZ=ON
#   cmake --build build-fuzz --target tarnevik_fuzzers
# scripts/fuzz.sh does that and runs each target for a bounded time.
option(TARNEVIK_FUZZ "Build the libFuzzer targets in tests/fuzz (needs clang)" OFF)

if(TARNEVIK_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "TARNEVIK_FUZZ needs clang: -DCMAKE_CXX_COMPILER=clang++")
    endif()
    if(TARNEVIK_SANITIZE)
        message(FATAL_ERROR "TARNEVIK_FUZZ brings its own sanitizers; leave TARNEVIK_SANITIZE off")
    endif()
    # Everything is instrumented for coverage; only the fuzz targets link libFuzzer's main.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                        -fno-omit-frame-pointer -g)
    add_link_options(-fsanitize=address,undefined)
endif()
