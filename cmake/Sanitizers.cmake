# AddressSanitizer and UndefinedBehaviorSanitizer for the test build.
option(TARNEVIK_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(TARNEVIK_SANITIZE)
    set(_tarnevik_san_flags -fsanitize=address,undefined -fno-omit-frame-pointer
                            -fno-sanitize-recover=undefined)
    add_compile_options(${_tarnevik_san_flags})
    add_link_options(-fsanitize=address,undefined)
endif()
