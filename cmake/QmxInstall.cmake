# `cmake --install` lays out a desktop program: the host, its plug-ins and libraries under
# lib/qmx88 (found through $ORIGIN), a starter in bin, the desktop entry and its icon.
include(GNUInstallDirs)

set(qmx_libdir ${CMAKE_INSTALL_LIBDIR}/qmx88)
set(qmx_targets
    qmxhost qmxadmin M7310 M7310K QMXZAD
    QmxPlatform Q88Resource QmxTools QmxSchema QmxComponents QmxControls QmxDialogs)
foreach(t ${qmx_targets})
  if(TARGET ${t})
    set_target_properties(${t} PROPERTIES INSTALL_RPATH "$ORIGIN")
    install(TARGETS ${t} RUNTIME DESTINATION ${qmx_libdir} LIBRARY DESTINATION ${qmx_libdir})
  endif()
endforeach()

# Help pages travel beside the programs (<program folder>/help).
install(DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/help DESTINATION ${qmx_libdir} OPTIONAL)

file(RELATIVE_PATH QMX_RELATIVE_LIBDIR
     /${CMAKE_INSTALL_BINDIR} /${qmx_libdir})
configure_file(${CMAKE_SOURCE_DIR}/packaging/qmx88-employee.in
               ${CMAKE_BINARY_DIR}/packaging/qmx88-employee @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/packaging/qmx88-employee DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/qmx88-employee.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/qmx88-employee.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
