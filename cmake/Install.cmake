# The game finds its resources at ../share/games/taffyton from the program, so these two are not configurable.
# They stay out of share/taffyton, which is the player's documents directory when the prefix is ~/.local.
install(TARGETS taffyton RUNTIME DESTINATION bin)
install(DIRECTORY "${TAFFYTON_RESOURCES_DIR}/" DESTINATION share/games/taffyton PATTERN ".*" EXCLUDE)
install(FILES packaging/taffyton.desktop DESTINATION share/applications)
# Menus look for the icon by the name that the desktop entry gives, in the theme every desktop falls back to.
install(FILES "${TAFFYTON_RESOURCES_DIR}/Icon.png" DESTINATION share/icons/hicolor/256x256/apps RENAME taffyton.png)
