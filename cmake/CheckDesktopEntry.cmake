# Installs the build into a scratch folder and checks its desktop entry as
# desktops read it: desktop-file-validate has nothing to say about it, and
# it starts the installed program and shows the installed icon, so that
# `gtk-launch <desktop id>` and the menus find both.
#   cmake -DBUILD=<build folder> -DPREFIX=<scratch folder> -DAPP_ID=<desktop id>
#         -P CheckDesktopEntry.cmake
cmake_minimum_required(VERSION 3.25)
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)

set(entry "${PREFIX}/share/applications/${APP_ID}.desktop")
# It exits with success after warnings and hints: any word from it fails.
execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${entry}"
                RESULT_VARIABLE valid OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT valid EQUAL 0 OR NOT said STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate finds fault with ${APP_ID}.desktop:\n${said}")
endif()

file(STRINGS "${entry}" lines)
foreach(line IN LISTS lines)
  if(line MATCHES "^Exec=([^ ]+)")
    set(program "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^Icon=(.+)$")
    set(icon "${CMAKE_MATCH_1}")
  endif()
endforeach()
if(NOT EXISTS "${PREFIX}/bin/${program}")
  message(FATAL_ERROR "the desktop entry starts \"${program}\", which is not installed in bin")
endif()
# A name from the icon theme, not a path, with a drawing for every size.
if(NOT icon STREQUAL APP_ID)
  message(FATAL_ERROR "the desktop entry's icon is \"${icon}\", not ${APP_ID}")
endif()
foreach(icon_file scalable/apps/${icon}.svg 48x48/apps/${icon}.png)
  if(NOT EXISTS "${PREFIX}/share/icons/hicolor/${icon_file}")
    message(FATAL_ERROR "the desktop entry's icon is not installed: hicolor/${icon_file}")
  endif()
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
message(STATUS "desktop-file-validate: ${APP_ID}.desktop is valid")
