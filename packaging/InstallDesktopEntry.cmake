# Install-time part of the desktop entry: its Exec line names the program where this install
# puts it (the package's /usr/games/gyrolane, or the prefix given to cmake --install). Expects
# GYRO_DESKTOP_IN, GYRO_BINDIR (absolute, or relative to the prefix) and GYRO_APPLICATIONS_DIR.
if(IS_ABSOLUTE "${GYRO_BINDIR}")
  set(GYRO_PROGRAM_PATH "${GYRO_BINDIR}/gyrolane")
else()
  set(GYRO_PROGRAM_PATH "${CMAKE_INSTALL_PREFIX}/${GYRO_BINDIR}/gyrolane")
endif()
set(entry "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${GYRO_APPLICATIONS_DIR}/com.gyrolane.game.desktop")
message(STATUS "Installing: ${entry}")
configure_file("${GYRO_DESKTOP_IN}" "${entry}" @ONLY)
