# The Debian package, made by `cmake --build build --target package`:
# mevra_VERSION_ARCH.deb in build/, from the same install rules as
# `cmake --install`, under /usr. The version is the project's, the one that
# --version prints; the library dependencies are those dpkg-shlibdeps finds.

install(FILES packaging/mevra.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
set(CPACK_PACKAGE_CONTACT "MEVRA maintainers <maintainers@users.noreply.c-seed-991847e2.example>")
configure_file(packaging/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mevra)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The program loads ALSA's library only to play its tune, and is silent without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS libasound2)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "daily calorie balance in a text terminal, in Italian")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "MEVRA computes a personal daily calorie balance in a full-screen text
terminal, with Italian screens. It derives a body coefficient from sex,
weight, height and age, the calories spent from the hours of a typical day
in nine activities, and the calories and five nutrients taken in from the
foods eaten, chosen from an archive of foods made from the USDA National
Nutrient Database. It shows the balance, the weekly weight change and the
nutrient minimums, prints the list of foods, and keeps the archive with a
record editor and a selection engine.")
# The program without its debugging symbols, as Debian installs programs.
set(CPACK_STRIP_FILES ON)
# Debian ships manual pages and changelogs compressed; the staging tree is
# compressed just before it is packed, so `cmake --install` stays plain.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/packaging/compress_docs.cmake)
include(CPack)
