# The Debian package, made by `cpack -G DEB` from the install rules
# (scripts/package). Library dependencies are computed by dpkg-shlibdeps from
# the binary; only the programs the host runs and the services it talks to are
# named here, since no linker sees them.
set(VANTORO_PACKAGE_MAINTAINER "Vantoro host maintainers <host@${VANTORO_PRIMARY_DOMAIN}>"
  CACHE STRING "the Debian package's Maintainer field")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantoro)
set(CPACK_PACKAGE_CONTACT "${VANTORO_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${VANTORO_WEB_ORIGIN}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Your AI clone's hands on this computer")
# Debian's control file keeps these lines as they are: each under 80 columns,
# an empty line between paragraphs.
set(CPACK_PACKAGE_DESCRIPTION [[A tray application that gives the person's remote assistant hands on this
computer: for every turn of a task it captures the screen, asks the step
service what to do, and performs the clicks, typing and other actions that
come back, while an island panel and a glow around the screen edges show
what it is doing.

It works in an X11 session and on GNOME with Wayland, where it brings its
own GNOME Shell extension.]])
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# The folders the package makes are the system's usual ones, whatever the umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Without the accessibility bus no task starts: the host cannot read controls
# nor guard password fields. The rest serve single actions, which fail alone.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "at-spi2-core")
# gnome-keyring keeps the account key; gtk-launch opens an application by name;
# xdg-utils opens folders and locks the screen; gsettings switches dark mode;
# pactl the volume; xset the display; dbus-send media keys, brightness and
# GNOME's overview; the Qt plugins read SVG icons and run on Wayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
  "gnome-keyring, libgtk-3-bin, xdg-utils, libglib2.0-bin, pulseaudio-utils, x11-xserver-utils, dbus-bin, libqt6svg6, qt6-wayland")
# Wi-Fi on and off goes through nmcli; recommending NetworkManager would bring
# it onto machines whose network is managed otherwise.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "network-manager")

# Debian's own files go into the package alone: `cmake --install` leaves them out.
configure_file(data/package/changelog.in ${CMAKE_BINARY_DIR}/package/changelog @ONLY)
execute_process(COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/package/changelog COMMAND_ERROR_IS_FATAL ANY)
install(FILES data/package/copyright ${CMAKE_BINARY_DIR}/package/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vantoro COMPONENT debian EXCLUDE_FROM_ALL)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};Vantoro;ALL;/;${CMAKE_BINARY_DIR};Vantoro;debian;/")

include(CPack)
