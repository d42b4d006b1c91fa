# Installs the game into a prefix of its own and starts it from another folder, as a player would run it from
# a menu. The installed program must find its resources there, also once the player has deleted the park to
# start again, and the desktop entry must name a program and an icon that were installed. The prefix is the
# player's own ~/.local, whose share/ holds the documents too. Takes BUILD (the build tree) and WORK (a
# folder that this test owns).
file(REMOVE_RECURSE "${WORK}")
set(prefix "${WORK}/home/.local")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${prefix}"
                OUTPUT_QUIET ERROR_VARIABLE errors RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "the install failed: ${errors}")
endif()

# The dummy video driver has no OpenGL, so the game stops right after it has found its resources.
file(MAKE_DIRECTORY "${WORK}/elsewhere")
foreach(run "a new park" "a park deleted to start again")
    execute_process(
        COMMAND "${CMAKE_COMMAND}" -E env SDL_VIDEODRIVER=dummy "XDG_RUNTIME_DIR=${WORK}"
                "XDG_DATA_HOME=${prefix}/share" "XDG_CACHE_HOME=${WORK}/home/.cache" "${prefix}/bin/taffyton"
        WORKING_DIRECTORY "${WORK}/elsewhere" OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE status)
    if(NOT said MATCHES "OpenGL" OR said MATCHES "resources are missing")
        message(FATAL_ERROR "on ${run}, the installed game did not reach its window (status ${status}): ${said}")
    endif()
    file(REMOVE_RECURSE "${prefix}/share/taffyton")
endforeach()

set(entry "${prefix}/share/applications/taffyton.desktop")
file(STRINGS "${entry}" program REGEX "^Exec=")
file(STRINGS "${entry}" icon REGEX "^Icon=")
string(REGEX REPLACE "^Exec=([^ ]+).*" "\\1" program "${program}")
string(REGEX REPLACE "^Icon=" "" icon "${icon}")
if(NOT EXISTS "${prefix}/bin/${program}")
    message(FATAL_ERROR "the desktop entry runs '${program}', which was not installed")
endif()
file(GLOB icons "${prefix}/share/icons/hicolor/*/apps/${icon}.png")
if(NOT icons)
    message(FATAL_ERROR "the desktop entry shows the icon '${icon}', which was not installed")
endif()
find_program(validate desktop-file-validate)
if(validate)
    execute_process(COMMAND "${validate}" "${entry}" OUTPUT_VARIABLE complaints ERROR_VARIABLE complaints
                    RESULT_VARIABLE invalid)
    if(invalid OR complaints)
        message(FATAL_ERROR "the desktop entry is not valid: ${complaints}")
    endif()
endif()
file(REMOVE_RECURSE "${WORK}")
