# The game finds its resources at ../share/taffyton from the program, so these two are not configurable.
install(TARGETS taffyton RUNTIME DESTINATION bin)
install(DIRECTORY "${TAFFYTON_RESOURCES_DIR}/" DESTINATION share/taffyton PATTERN ".*" EXCLUDE)
install(FILES packaging/taffyton.desktop DESTINATION share/applications)
install(FILES "${TAFFYTON_RESOURCES_DIR}/Icon.png" DESTINATION share/pixmaps RENAME taffyton.png)
