include(CMakePackageConfigHelpers)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/vexcommon)

install(TARGETS vexcommon vexsupport EXPORT vexcommon
    LIBRARY
    FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vexcommon)
install(EXPORT vexcommon NAMESPACE vexcommon:: FILE vexcommonConfig.cmake DESTINATION ${package_dir})

write_basic_package_version_file(vexcommonConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/vexcommonConfigVersion.cmake DESTINATION ${package_dir})

# The prefix may be chosen as late as `cmake --install --prefix`, so the file finds it from its own place.
file(RELATIVE_PATH include_dir_from_lib_dir ${CMAKE_INSTALL_FULL_LIBDIR} ${CMAKE_INSTALL_FULL_INCLUDEDIR})
configure_file(cmake/vexcommon.pc.in vexcommon.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/vexcommon.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
