# AddressSanitizer and UndefinedBehaviorSanitizer for the test build, set on each target of ours
# (tarnevik_sanitize), never on the directory, so foreign code is built as it comes.
option(TARNEVIK_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

function(tarnevik_sanitize target)
    if(NOT TARNEVIK_SANITIZE)
        return()
    endif()
    target_compile_options(${target} PRIVATE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    # A static library's users link the sanitizer runtime with it.
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
endfunction()
