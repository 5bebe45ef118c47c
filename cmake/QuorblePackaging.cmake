# The Debian package: `cpack -G DEB` in a build folder (scripts/build-deb.sh builds and checks one).
# Everything `cmake --install` puts in place goes under /usr; the dependencies are those of the shared
# libraries the program links, found by dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME quorble)
set(CPACK_PACKAGE_VENDOR Varnholt)
set(CPACK_PACKAGE_CONTACT "Quorble developers <developers@quorble.example.com>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://quorble.example.com/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "convert bank statements into QIF files")
# Debian shows the description in 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
    "Quorble reads bank and credit-card statements (PDF files with a text
layer, OFX 1.x and 2.x, QFX, QBO and QIF downloads), shows the
transactions for review, renames payees, categories and accounts with
rules kept between runs, and writes a QIF file for one of seventeen
personal-finance programs. It also converts from the command line
without a window.")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
