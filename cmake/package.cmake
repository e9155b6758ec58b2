# The desktop package: `cmake --install` lays the game out under a prefix (the program in
# bin/, its assets in share/little-lessons/assets, where the program looks for them relative to
# itself, the menu entry, icons, AppStream metainfo, manual page and Debian's doc files), and
# CPack makes a .deb of that for /usr (`./play --package`). Its Debian dependencies are the
# shared libraries' packages that dpkg-shlibdeps finds the program linked against, and
# xdg-utils (links open in the user's browser through xdg-open) as a recommendation.
set(LL_APP_ID app.littlelessons.LittleLessons)
set(LL_PACKAGE_DIR ${PROJECT_SOURCE_DIR}/platform/program/package)
set(LL_WEB_ICONS ${PROJECT_SOURCE_DIR}/platform/web/icons)
include(GNUInstallDirs)

# Directories as Debian wants them (0755), whatever the builder's umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# A game's program goes to games/ (Debian's /usr/games); it finds its assets at ../share.
install(TARGETS little-lessons RUNTIME DESTINATION games)
install(DIRECTORY ${LL_ASSET_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/little-lessons/assets
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(FILES ${LL_PACKAGE_DIR}/${LL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${LL_PACKAGE_DIR}/${LL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 192 512)
  install(FILES ${LL_WEB_ICONS}/icon-${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${LL_APP_ID}.png)
endforeach()
install(FILES ${LL_WEB_ICONS}/icon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${LL_APP_ID}.svg)

# The manual page and the Debian changelog, compressed as Debian ships them (no time stamp in
# the gzip header, so the package is the same from one build to the next).
find_program(LL_GZIP gzip REQUIRED)
set(LL_PACKAGE_BUILD ${CMAKE_BINARY_DIR}/package)
add_custom_command(OUTPUT ${LL_PACKAGE_BUILD}/little-lessons.6.gz ${LL_PACKAGE_BUILD}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${LL_PACKAGE_BUILD}
  COMMAND ${LL_GZIP} -9nc ${LL_PACKAGE_DIR}/little-lessons.6 > ${LL_PACKAGE_BUILD}/little-lessons.6.gz
  COMMAND ${LL_GZIP} -9nc ${LL_PACKAGE_DIR}/changelog > ${LL_PACKAGE_BUILD}/changelog.gz
  DEPENDS ${LL_PACKAGE_DIR}/little-lessons.6 ${LL_PACKAGE_DIR}/changelog
  COMMENT "Compressing the manual page and the changelog for the package")
add_custom_target(ll_package_docs ALL DEPENDS ${LL_PACKAGE_BUILD}/little-lessons.6.gz ${LL_PACKAGE_BUILD}/changelog.gz)
install(FILES ${LL_PACKAGE_BUILD}/little-lessons.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${LL_PACKAGE_DIR}/copyright ${LL_PACKAGE_BUILD}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/little-lessons)
# Each lintian tag the package keeps, with the reason, in the file itself.
install(FILES ${LL_PACKAGE_DIR}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME little-lessons)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME little-lessons)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "The makers of Little Lessons <maintainers@littlelessons.app>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "lesson game for children of 3 to 6")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.littlelessons.app/)
# The long description below the summary; CPack indents each line as the control file wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Four lessons that open one after another: trace the letters A to Z stroke by
stroke, paint pictures and find the colours, bring animals on stage and put
things in their places, and count and match. Every answer is met with sound
and animation; nothing is scored or timed. Played with a mouse or a touch
screen, with no reading needed.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
