# The Debian package (scripts/package builds it from the release preset): the binary in /usr/games, the modules
# and the level checker in /usr/lib/games/pinwood and the content in /usr/share/games/pinwood, which the game finds beside its binary
# as it finds bin/, lib/ and content/ in a build folder; then the desktop entry, the icon in the hicolor theme,
# the AppStream metainfo, the man page and the copyright.
set(PW_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)
set(PW_APP_ID example.pinwood.Pinwood)
set(PW_DOC share/doc/pinwood)

install(TARGETS screwgame RUNTIME DESTINATION games)
# The level checker searches a hint's board in a child process; the game looks for it beside its modules.
install(TARGETS levelcheck RUNTIME DESTINATION lib/games/pinwood)
install(DIRECTORY ${PW_CONTENT_OUT}/ DESTINATION share/games/pinwood PATTERN "Desktop" EXCLUDE)
install(FILES ${PW_PACKAGING}/${PW_APP_ID}.desktop DESTINATION share/applications)
foreach(size 256 512)
  install(FILES ${PW_CONTENT_OUT}/Desktop/pinwood_${size}.png DESTINATION share/icons/hicolor/${size}x${size}/apps
          RENAME ${PW_APP_ID}.png)
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/content-work/art/svg/Desktop/pinwood_512.svg
        DESTINATION share/icons/hicolor/scalable/apps RENAME ${PW_APP_ID}.svg)

# Pages with the version in them, and the compressed pages Debian wants (a native package: changelog.gz).
set(pages ${CMAKE_BINARY_DIR}/packaging)
configure_file(${PW_PACKAGING}/${PW_APP_ID}.metainfo.xml ${pages}/${PW_APP_ID}.metainfo.xml @ONLY)
configure_file(${PW_PACKAGING}/screwgame.6.in ${pages}/screwgame.6 @ONLY)
string(TIMESTAMP PW_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(WRITE ${pages}/changelog
     "pinwood (${PROJECT_VERSION}) unstable; urgency=low\n\n  * Packaged from the source tree.\n\n"
     " -- The Pinwood developers <pinwood@pinwood.example>  ${PW_CHANGELOG_DATE}\n")
find_program(PW_GZIP gzip REQUIRED)
add_custom_command(
  OUTPUT ${pages}/screwgame.6.gz ${pages}/changelog.gz
  COMMAND ${PW_GZIP} -9nkf ${pages}/screwgame.6 ${pages}/changelog
  DEPENDS ${pages}/screwgame.6 ${pages}/changelog
  COMMENT "Packaging: compressing the man page and changelog")
add_custom_target(pw_packaging_pages ALL DEPENDS ${pages}/screwgame.6.gz ${pages}/changelog.gz)
install(FILES ${pages}/${PW_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${pages}/screwgame.6.gz DESTINATION share/man/man6)
install(FILES ${PW_PACKAGING}/copyright ${pages}/changelog.gz DESTINATION ${PW_DOC})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pinwood)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Pinwood developers <pinwood@pinwood.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle of wooden planks hanging from screws")
set(CPACK_PACKAGE_DESCRIPTION
    "Wooden planks hang from screws on a board. Raise a screw, drive it into a free\nslot, and watch the planks no screw holds any more swing and fall under real\nphysics. Eighty levels with keys and locks, moving pieces and hidden slots.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://pinwood.example/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the game opens by soname at run time, which dpkg-shlibdeps cannot see from any file of the package: the
# mixer, image and font libraries. (What the video and HTTP modules link it sees, from the modules themselves.)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-image-2.0-0, libsdl2-ttf-2.0-0, libsdl2-mixer-2.0-0")
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_SOURCE_DIR}/build)
include(CPack)
