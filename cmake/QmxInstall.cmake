# `cmake --install` lays out a desktop program: the host, its plug-ins and libraries under
# lib/qmx88 (found through $ORIGIN), the era-update installer with its payload, a starter in bin,
# and under share the help pages, the desktop entry, its icon and the AppStream metainfo.
# `cpack -G DEB` in the build folder makes a Debian package of the same tree.
include(GNUInstallDirs)

set(qmx_libdir ${CMAKE_INSTALL_LIBDIR}/qmx88)
set(qmx_datadir ${CMAKE_INSTALL_DATADIR}/qmx88-employee)
set(qmx_targets
    qmxhost qmxadmin M7310 M7320 M7310K QMXZAD
    QmxPlatform Q88Resource QmxTools QmxSchema QmxComponents QmxControls QmxDialogs)
# The build tree uses the installed search path as well (every binary lands in bin/): the build
# path CMake writes otherwise is padded with an empty entry, which is the current folder.
foreach(t ${qmx_targets})
  if(TARGET ${t})
    set_target_properties(${t} PROPERTIES INSTALL_RPATH "$ORIGIN" BUILD_WITH_INSTALL_RPATH ON)
    install(TARGETS ${t} RUNTIME DESTINATION ${qmx_libdir} LIBRARY DESTINATION ${qmx_libdir})
  endif()
endforeach()

# The era-update installer in a folder of its own, its payload in files/ beside it.
if(TARGET setup)
  # Installed the libraries are one folder up; in the build tree they are beside it.
  set_target_properties(setup PROPERTIES INSTALL_RPATH "$ORIGIN/..:$ORIGIN" BUILD_WITH_INSTALL_RPATH ON)
  install(TARGETS setup RUNTIME DESTINATION ${qmx_libdir}/setup)
  install(FILES ${CMAKE_SOURCE_DIR}/suite/tools/GENGO.cfg DESTINATION ${qmx_libdir}/setup/files)
endif()

# Links made at install time (relative, so that the tree can move).
function(qmx_install_link link target)
  install(CODE "
    set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${link}\")
    get_filename_component(dir \"\${link}\" DIRECTORY)
    file(MAKE_DIRECTORY \"\${dir}\")
    file(REMOVE \"\${link}\")
    file(CREATE_LINK \"${target}\" \"\${link}\" SYMBOLIC)")
endfunction()

# Help pages are the same on every machine: share/, found by the programs as help/ beside them.
install(DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/help/ DESTINATION ${qmx_datadir}/help)
file(RELATIVE_PATH qmx_help_link /${qmx_libdir} /${qmx_datadir}/help)
qmx_install_link(${qmx_libdir}/help ${qmx_help_link})

file(RELATIVE_PATH QMX_RELATIVE_LIBDIR /${CMAKE_INSTALL_BINDIR} /${qmx_libdir})
configure_file(${CMAKE_SOURCE_DIR}/packaging/qmx88-employee.in
               ${CMAKE_BINARY_DIR}/packaging/qmx88-employee @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/packaging/qmx88-employee DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET setup)
  qmx_install_link(${CMAKE_INSTALL_BINDIR}/qmx88-setup ${QMX_RELATIVE_LIBDIR}/setup/setup)
  # The installer's module is the installed one (stripped, its search path set for the tree).
  if(TARGET M7310)
    qmx_install_link(${qmx_libdir}/setup/files/libM7310.so ../../libM7310.so)
  endif()
endif()
install(FILES ${CMAKE_SOURCE_DIR}/packaging/qmx88-employee.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/qmx88-employee.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/jp.qmx.qmx88.employee.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The Debian package: libraries found by dpkg-shlibdeps; what is loaded at run time named here
# (the window system's platform plug-in, the Japanese font, Qt's Japanese texts, xdg-open for
# the help pages, and libpq, loaded when a server data area is opened).
set(CPACK_PACKAGE_NAME qmx88-employee)
set(CPACK_PACKAGE_VENDOR "QMX")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Employee registration screen of the QMX88 suite")
set(CPACK_PACKAGE_INSTALL_DIRECTORY qmx88)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "QMX88 packaging <packaging@qmx88.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-noto-cjk, xdg-utils, libpq5")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_PACKAGE_DESCRIPTION
    "The employee master of a Japanese HR office: employees with their dated\n\
history, names and readings, era or Western dates, organisation and post,\n\
address, dependents and bank-transfer payment, in an embedded database or on\n\
a server. Includes the era-update installer (qmx88-setup).")
set(CPACK_STRIP_FILES ON)
include(CPack)
