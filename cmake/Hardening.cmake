# The hardening Debian builds its packages with (dpkg-buildflags with hardening=+all): checked
# string and memory functions (_FORTIFY_SOURCE, which needs the optimiser), a stack protector,
# format-string checks, and a read-only relocation table bound at start (relro, -z now). Set on
# every optimised build of the directory, so the packaged programs have them; the sanitizer build
# leaves them out, as AddressSanitizer checks the same calls its own way.
if(NOT TARNEVIK_SANITIZE)
    set(_tarnevik_optimised $<NOT:$<CONFIG:Debug>>)
    add_compile_definitions($<${_tarnevik_optimised}:_FORTIFY_SOURCE=2>)
    add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
    add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
