# The game finds its resources beside its executable, so both go into one folder, and bin/ gets a link.
include(GNUInstallDirs)
set(home ${CMAKE_INSTALL_LIBDIR}/kelvara)

install(TARGETS kelvara DESTINATION ${home})
install(DIRECTORY ${CMAKE_BINARY_DIR}/res DESTINATION ${home} PATTERN ".*" EXCLUDE)

file(RELATIVE_PATH target /${CMAKE_INSTALL_BINDIR} /${home}/kelvara)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/link)
file(CREATE_LINK ${target} ${CMAKE_BINARY_DIR}/link/kelvara SYMBOLIC)
install(DIRECTORY ${CMAKE_BINARY_DIR}/link/ DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES src/app/kelvara.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/res/app/icon.png RENAME kelvara.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
