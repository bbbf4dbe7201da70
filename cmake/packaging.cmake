# The Debian package: `cpack -G DEB` in the build folder after building.
# Its runtime dependencies are read from the staged binaries by dpkg-shlibdeps
# (packageDepends.cmake); what the binaries cannot show is named here: the font
# the dialogs are laid out in, and Qt's Wayland platform plugin, recommended
# only, since the program also runs through X11 (XWayland included). Sound goes
# through libpulse alone, so any server that speaks its protocol will do and
# none is required. The package has no maintainer scripts: nothing in it needs
# one. Its homepage is the project's (CMAKE_PROJECT_HOMEPAGE_URL).
set(CPACK_PACKAGE_NAME sonavel)
set(CPACK_PACKAGE_VENDOR Halvick)
set(CPACK_PACKAGE_CONTACT "Halvick <sonavel@halvick.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small desktop sound recorder that writes MP3 files")
set(CPACK_PACKAGE_DESCRIPTION
  "Pick a capture device, one of its input lines, a volume, an MP3 bit rate, a
sample rate and a file; one button starts the recording and the same button
stops it. Sound comes from PulseAudio or from PipeWire through pipewire-pulse.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Off: CPack's own search would also add ldconfig calls for the private
# library (see packageDepends.cmake).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/packageDepends.cmake)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "pulseaudio | pipewire-pulse")

include(CPack)
