# Installing the show (cmake --install BUILD --prefix PREFIX) and packaging it
# as a .deb (cpack -G DEB, or make deb).
#
# The program goes to PREFIX/games, as Debian's policy has it for games
# (Debian puts /usr/games and /usr/local/games on every user's PATH);
# VELMORANTE_INSTALL_BINDIR=bin puts it beside other programs instead. Its
# data goes to PREFIX/share/velmorante, where the program looks for it
# relative to its own folder, so the tree works at any prefix.
include(GNUInstallDirs)

set(VELMORANTE_INSTALL_BINDIR games CACHE STRING "Where the program is installed, relative to the prefix")
set(VELMORANTE_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/velmorante)
set(VELMORANTE_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)
set(VELMORANTE_STAGE ${CMAKE_BINARY_DIR}/packaging)

install(TARGETS velmorante RUNTIME DESTINATION ${VELMORANTE_INSTALL_BINDIR})
install(FILES ${VELMORANTE_DATA} DESTINATION ${VELMORANTE_INSTALL_DATADIR})

# The manual page and the changelog carry the project's version; Debian wants
# both compressed, without a time stamp in the gzip header.
find_program(GZIP_PROGRAM gzip REQUIRED)
configure_file(${VELMORANTE_PACKAGING}/velmorante.6.in ${VELMORANTE_STAGE}/velmorante.6 @ONLY)
configure_file(${VELMORANTE_PACKAGING}/changelog.in ${VELMORANTE_STAGE}/changelog @ONLY)
add_custom_command(OUTPUT ${VELMORANTE_STAGE}/velmorante.6.gz ${VELMORANTE_STAGE}/changelog.gz
  COMMAND ${GZIP_PROGRAM} -9nf -k ${VELMORANTE_STAGE}/velmorante.6 ${VELMORANTE_STAGE}/changelog
  DEPENDS ${VELMORANTE_STAGE}/velmorante.6 ${VELMORANTE_STAGE}/changelog
  COMMENT "Compressing the manual page and the changelog")
add_custom_target(velmorante_docs ALL DEPENDS ${VELMORANTE_STAGE}/velmorante.6.gz ${VELMORANTE_STAGE}/changelog.gz)

install(FILES ${VELMORANTE_STAGE}/velmorante.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${VELMORANTE_PACKAGING}/velmorante.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 256 48)
  install(FILES ${VELMORANTE_PACKAGING}/velmorante-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME velmorante.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/LICENSE ${VELMORANTE_PACKAGING}/copyright ${VELMORANTE_STAGE}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/velmorante)

# The .deb: dependencies from the program's libraries (dpkg-shlibdeps).
# Packaging installs what the build made without building everything first
# (the tests and benchmarks are not in the package): make deb and make
# install build the program and its pages, then install.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmorante)
set(CPACK_PACKAGE_VENDOR "The Velmorante authors")
set(CPACK_PACKAGE_CONTACT "The Velmorante authors <maintainers@users.noreply.c-seed-804582bb.example>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "self-running real-time audiovisual show")
set(CPACK_PACKAGE_DESCRIPTION "Velmorante opens a window, starts its soundtrack and plays six scenes of
generated graphics one after another (textured cubes, tilings and polygon
morphs, a Burning Ship fractal, a cellular backdrop, a flight over a noise
landscape and a turning H-tree), each closed by a full-screen transition.
Everything on screen is computed at start-up from code and a few data files.
.
It plays full screen or in a window, and can encode itself with its
soundtrack into a video file through ffmpeg. It needs OpenGL 4.1.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS ffmpeg)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_SET_DESTDIR OFF)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
include(CPack)
