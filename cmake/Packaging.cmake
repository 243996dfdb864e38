# Installation layout and packages: a Debian package of the Linux edition, a zip of the
# Windows program.
set(CPACK_PACKAGE_NAME lumeno-tray)
set(CPACK_PACKAGE_VENDOR "Lumeno")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Tray brightness control for laptops")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://www.lumeno-tray.org/")
set(CPACK_PACKAGE_CONTACT "Lumeno <lumeno@localhost>")
set(CPACK_STRIP_FILES ON)

if(WIN32)
    if(TARGET LumenoTray)
        install(TARGETS LumenoTray RUNTIME DESTINATION .)
    endif()
    set(CPACK_GENERATOR ZIP)
    set(CPACK_PACKAGE_FILE_NAME "LumenoTray-${PROJECT_VERSION}-win64")
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
elseif(LUMENO_BUILD_LINUX)
    include(GNUInstallDirs)
    if(TARGET lumeno-tray)
        install(TARGETS lumeno-tray RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    endif()
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/linux/lumeno-tray.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    # The artwork is committed; a missing picture should fail the install, not shrink it.
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/generated/hicolor/
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
    install(FILES ${PROJECT_SOURCE_DIR}/resources/lumeno-tray.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
    set(CPACK_GENERATOR DEB)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
    set(CPACK_DEBIAN_PACKAGE_SECTION utils)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
    # CPack indents each line below the summary.
    set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
        "Lumeno Tray puts a sun icon in the notification area. A click opens a small\n\
panel that sets the built-in panel's backlight and external monitors (DDC/CI)\n\
in steps of 10 %; the icon's menu turns the monitor off, starts or configures\n\
the screen saver and switches starting at log-in on or off (off after\n\
installation).")
    # Tray hosts and the desktop's own tools are the user's; logind is the unprivileged path.
    set(CPACK_DEBIAN_PACKAGE_SUGGESTS "systemd, xdg-utils")
    # External monitors: libddcutil is loaded when the program first looks for them, so the
    # program runs without it; ddcutil brings the rule that lets the user open the i2c buses.
    set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libddcutil4, ddcutil")
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
endif()

include(CPack)
