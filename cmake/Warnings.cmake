# The warnings our own code builds without. -Wconversion catches a real silently narrowed into an
# integer or a pixel, which this program must always do on purpose (state/Numbers.h); -Wshadow a
# member hidden by a local of the same name. Qt's and GoogleTest's headers come in as system
# headers and are not judged. TARNEVIK_WERROR turns the warnings into errors.
option(TARNEVIK_WERROR "Treat warnings in the program's own code as errors" OFF)

function(tarnevik_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wconversion)
    if(TARNEVIK_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
