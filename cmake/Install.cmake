# Installs the game like a Linux desktop game: the programs in bin, the program folder's content
# in share/quimbo (read-only; the player's files go to the XDG data folder), the desktop entry,
# AppStream metainfo, icons in the hicolor sizes, man pages and the HTML manual; and a Debian
# package through CPack.
include(GNUInstallDirs)

set(QUIMBO_SHARE ${CMAKE_INSTALL_DATADIR}/quimbo)
set(QUIMBO_DOC ${CMAKE_INSTALL_DATADIR}/doc/quimbo)
set(QUIMBO_ICON_SIZES 16 22 24 32 48 64 128 256)

install(TARGETS quimbo-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${QUIMBO_SHARE})
# The help pages are the manual as well.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/help/ DESTINATION ${QUIMBO_DOC})
install(FILES ${PROJECT_SOURCE_DIR}/dist/quimbo.6 ${PROJECT_SOURCE_DIR}/dist/quimbo-cli.6
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

if(QUIMBO_GUI)
  install(TARGETS quimbo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/dist/org.quimbo.Quimbo.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/dist/org.quimbo.Quimbo.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

  # The icon in the theme's sizes, scaled from the program's own.
  add_executable(quimbo-icon-sizes ${PROJECT_SOURCE_DIR}/dist/icon_sizes.cpp)
  target_link_libraries(quimbo-icon-sizes PRIVATE Qt6::Gui)
  quimbo_warnings(quimbo-icon-sizes)
  set(icon_source ${PROJECT_SOURCE_DIR}/src/window/resources/quimbo.png)
  set(icon_outputs)
  foreach(size IN LISTS QUIMBO_ICON_SIZES)
    list(APPEND icon_outputs ${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps/org.quimbo.Quimbo.png)
  endforeach()
  add_custom_command(OUTPUT ${icon_outputs}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            $<TARGET_FILE:quimbo-icon-sizes> ${icon_source} ${CMAKE_BINARY_DIR}/icons
            ${QUIMBO_ICON_SIZES}
    DEPENDS quimbo-icon-sizes ${icon_source}
    COMMENT "Scaling the icon to the theme's sizes")
  add_custom_target(quimbo-icons ALL DEPENDS ${icon_outputs})
  install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
endif()

# A Debian package: `cpack -G DEB` in the build folder. The libraries it needs are found by
# dpkg-shlibdeps from the installed programs.
set(CPACK_PACKAGE_NAME quimbo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Quimbo developers")
set(CPACK_PACKAGE_CONTACT "Quimbo developers <quimbo@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle game with a level editor")
set(CPACK_PACKAGE_DESCRIPTION
    "Quimbo walks a board of stones, boxes and bombs and must eat every piece of food.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Fonts the game takes when the program folder has none of its own.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dseg, fonts-dejavu-core")
include(CPack)
