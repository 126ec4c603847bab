# The Debian package, made by CPack from the install rules (scripts/package runs it):
# parlavox_<version>_<arch>.deb, the version from project() above. Its dependencies on shared
# libraries are computed by dpkg-shlibdeps from what the two programs link; only what they load
# at run time without linking it is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME parlavox)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Parlavox developers")
set(CPACK_PACKAGE_CONTACT ${PARLAVOX_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_THREADS 2)

execute_process(COMMAND dpkg --print-architecture
  OUTPUT_VARIABLE PARLAVOX_DEB_ARCH OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT PARLAVOX_DEB_ARCH)
  set(PARLAVOX_DEB_ARCH amd64)
endif()
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${PARLAVOX_DEB_ARCH})
set(CPACK_DEBIAN_FILE_NAME "parlavox_${PROJECT_VERSION}_${PARLAVOX_DEB_ARCH}.deb")
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PARLAVOX_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The voices espeak-ng speaks with are data it reads, not a library it links.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "espeak-ng-data")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "text editor that reads aloud, highlighting each word")
# The first line of the package's description is the summary above; this is the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Parlavox reads a text aloud with the voice and speed you choose and highlights
the word being spoken, so the eyes can follow the ears. It is made for people
who read better by listening: large letters, big buttons, clear voices, and
every command on the keyboard.

It opens plain text, EPUB, PDF, HTML, Word, OpenDocument and Markdown files,
saves the speech to sound files, prints at any size, and checks spelling in
seven languages with its own dictionaries. parlavox-dict builds and reads
those dictionaries.")

include(CPack)
