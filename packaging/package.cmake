# The Debian package, from the same install rules as cmake --install. Its
# install step adds the daybrook group and the shared journal (postinst).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME daybrook)
set(CPACK_PACKAGE_VENDOR "The Daybrook developers")
set(CPACK_PACKAGE_CONTACT "The Daybrook developers <daybrook@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "private journal for everyone who shares a computer")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Daybrook keeps a private journal for each person who uses the computer: dated,\n"
  "timed entries with formatted text, tagged with people and categories, rated,\n"
  "found again by search, printed and charted. Everyone signs in with a name\n"
  "and a password and sees only their own entries.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not found by the libraries' own dependencies: the window system's Qt
# plugins, the fonts the windows are laid out for, and addgroup.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "adduser, fonts-liberation, qt6-qpa-plugins")
# Spelling is checked with any installed Hunspell dictionary, and is off
# without one.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hunspell-en-us | hunspell-dictionary")

set(DAYBROOK_INSTALLED_DATA ${CPACK_PACKAGING_INSTALL_PREFIX}/${DAYBROOK_DATA_DIR})
configure_file(${CMAKE_CURRENT_LIST_DIR}/postinst.in ${CMAKE_BINARY_DIR}/packaging/postinst
  @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
  WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/packaging/postinst)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
