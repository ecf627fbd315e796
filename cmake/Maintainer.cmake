# Who maintains the Debian package: whoever builds it, named as Debian's own tools name them.
# TARNEVIK_MAINTAINER when given, else DEBFULLNAME and DEBEMAIL, else the program's contact address
# when the build has one (TARNEVIK_CONTACT). The project has no address of its own, and no
# address is made up: without one the package is not made (cmake/Packaging.cmake), and the
# change log names the developers without an address.
set(TARNEVIK_MAINTAINER "" CACHE STRING
    "The Debian package's Maintainer, e.g. \"Jan Kowalski <jan@example.pl>\" (default: DEBFULLNAME and DEBEMAIL)")
if(NOT TARNEVIK_MAINTAINER STREQUAL "")
    set(TARNEVIK_PACKAGE_MAINTAINER "${TARNEVIK_MAINTAINER}")
elseif(NOT "$ENV{DEBEMAIL}" STREQUAL "")
    if("$ENV{DEBEMAIL}" MATCHES "<")
        set(TARNEVIK_PACKAGE_MAINTAINER "$ENV{DEBEMAIL}")
    elseif(NOT "$ENV{DEBFULLNAME}" STREQUAL "")
        set(TARNEVIK_PACKAGE_MAINTAINER "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
    else()
        set(TARNEVIK_PACKAGE_MAINTAINER "$ENV{DEBEMAIL}")
    endif()
elseif(NOT TARNEVIK_CONTACT STREQUAL "")
    set(TARNEVIK_PACKAGE_MAINTAINER "The Tarnevik developers <${TARNEVIK_CONTACT}>")
else()
    set(TARNEVIK_PACKAGE_MAINTAINER "")
endif()
if(TARNEVIK_PACKAGE_MAINTAINER STREQUAL "")
    set(TARNEVIK_CHANGELOG_SIGNATURE "The Tarnevik developers")
else()
    set(TARNEVIK_CHANGELOG_SIGNATURE "${TARNEVIK_PACKAGE_MAINTAINER}")
endif()
