# `resources` fills the resources folder with everything the game reads: the files of resources/ as they are
# written, and what tools/bake makes of art/.
file(GLOB_RECURSE written CONFIGURE_DEPENDS RELATIVE "${PROJECT_SOURCE_DIR}/resources"
     "${PROJECT_SOURCE_DIR}/resources/*")
foreach(file IN LISTS written)
    add_custom_command(OUTPUT "${TAFFYTON_RESOURCES_DIR}/${file}"
        COMMAND ${CMAKE_COMMAND} -E copy "${PROJECT_SOURCE_DIR}/resources/${file}" "${TAFFYTON_RESOURCES_DIR}/${file}"
        DEPENDS "${PROJECT_SOURCE_DIR}/resources/${file}" COMMENT "Copying ${file}" VERBATIM)
    list(APPEND copies "${TAFFYTON_RESOURCES_DIR}/${file}")
endforeach()
file(MAKE_DIRECTORY "${TAFFYTON_RESOURCES_DIR}")
add_custom_target(resources ALL DEPENDS ${copies})
