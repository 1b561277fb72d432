# The executable goes into bin/ and the baked resources, alike on every architecture, into share/kelvara, where the
# game looks for them when there is no res/ beside it. The bake also draws the desktop's icons, in res/app/icons.
include(GNUInstallDirs)
set(resources ${CMAKE_INSTALL_DATADIR}/kelvara)
file(RELATIVE_PATH installed_resources ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/kelvara)
target_compile_definitions(host PRIVATE KELVARA_INSTALLED_RESOURCES="${installed_resources}")

install(TARGETS kelvara DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/res/ DESTINATION ${resources} PATTERN ".*" EXCLUDE PATTERN "app" EXCLUDE)

install(FILES src/app/kelvara.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES src/app/org.kelvara.Kelvara.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${CMAKE_BINARY_DIR}/res/app/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
