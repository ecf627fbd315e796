# The Debian package: cpack -G DEB (or the "package" target) in the build folder makes
# tarnevik_<version>_amd64.deb of everything `cmake --install` lays out, under /usr. It is made
# only of a build with a line list: the hydrogen-like catalogue of a build without one is no
# catalogue to give users, and cpack refuses it.

# What stops cpack, checked when it starts: a build without a line list, and no maintainer.
set(_tarnevik_refusals)
if(TARNEVIK_FULL_CATALOGUE)
    # The number of lines the description names, with thousands separated: 43,540.
    file(STRINGS "${TARNEVIK_LINE_LIST}" _tarnevik_rows REGEX "[^ \t\r]")
    list(LENGTH _tarnevik_rows _tarnevik_line_count)
    math(EXPR _tarnevik_line_count "${_tarnevik_line_count} - 1")
    string(REGEX REPLACE "([0-9])([0-9][0-9][0-9])$" "\\1,\\2" _tarnevik_line_count
           "${_tarnevik_line_count}")
    string(REGEX REPLACE "([0-9])([0-9][0-9][0-9]),"
           "\\1,\\2," _tarnevik_line_count "${_tarnevik_line_count}")
else()
    set(_tarnevik_line_count 0)
    string(APPEND _tarnevik_refusals [=[
message(FATAL_ERROR "This build has no line list: its catalogue holds the five computed "
    "hydrogen-like spectra only, and Tarnevik is not packaged with that. Configure with "
    "-DTARNEVIK_LINES=/path/to/lines.csv (or download the list with scripts/get-lines.sh), "
    "build again and package then.")
]=])
endif()
if(TARNEVIK_PACKAGE_MAINTAINER STREQUAL "")
    string(APPEND _tarnevik_refusals [=[
message(FATAL_ERROR "The package needs a maintainer: whoever builds it. The maintainer is read "
    "when configuring: set DEBFULLNAME and DEBEMAIL (as for Debian's own tools) and configure "
    "again, or configure again with -DTARNEVIK_MAINTAINER=\"Name <address>\"; then build and "
    "package.")
]=])
endif()
if(_tarnevik_refusals)
    set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/TarnevikRefusePackage.cmake)
    file(CONFIGURE OUTPUT ${CPACK_PROJECT_CONFIG_FILE} CONTENT "${_tarnevik_refusals}")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarnevik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tarnevik developers")
# The maintainer (cmake/Maintainer.cmake): whoever builds the package.
set(CPACK_PACKAGE_CONTACT "${TARNEVIK_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "emission line spectra of the chemical elements")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# No Homepage: the program has no web site yet.
# Depends: the libraries the binaries link to, as dpkg-shlibdeps finds them (libcfitsio among
# them), and what the program needs at run time besides: the fonts of its windows, Qt's Polish
# translations, Qt's further image plug-ins (TIFF, WebP …) for photos of spectra, and the
# GStreamer plug-ins Qt Multimedia's back end plays cameras (v4l2) and recorded videos (AVI,
# MJPEG, …) through for the live spectrum.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-liberation, qt6-translations-l10n, qt6-image-formats-plugins, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good")
# The long description; CPack puts the summary above it as the synopsis.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Tarnevik is a desktop program, with a Polish user interface, for exploring
the emission line spectra of the chemical elements 1 to 99. Pick an element,
tick the ionisation stages to show and press Start: the lines are painted as
a simulated photographic spectrum, coloured by wavelength, above a wavelength
scale in nanometres or angstroms. The view can be zoomed and scrolled, and
pointing at a line tells what it is.

The package holds the program, its Polish help, the catalogue builder
tarnevik-catalog, tarnevik-spectrum (which calibrates a measured spectrum
or a photo of one from the command line) and a catalogue of ${_tarnevik_line_count} lines from the National Institute
of Standards and Technology (NIST).")
# Directories as Debian expects them, whatever the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

include(CPack)
