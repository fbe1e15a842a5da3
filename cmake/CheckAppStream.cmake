# Installs the build into a scratch folder and checks the AppStream metadata
# that software centres show, with appstreamcli, offline and strict: no
# error, warning or information (pedantic remarks alone may remain: the
# id's capitals, which the reverse-DNS desktop id has). The metadata must
# also name the installed desktop entry and program.
#   cmake -DBUILD=<build folder> -DPREFIX=<scratch folder> -DAPP_ID=<desktop id>
#         -P CheckAppStream.cmake
cmake_minimum_required(VERSION 3.25)
find_program(APPSTREAMCLI appstreamcli REQUIRED)
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)

# The file alone, then the installed tree, where appstreamcli also reads
# the desktop entry that the metadata launches.
set(metainfo "${PREFIX}/share/metainfo/${APP_ID}.metainfo.xml")
foreach(what "validate;${metainfo}" "validate-tree;${PREFIX}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C.UTF-8
                          "${APPSTREAMCLI}" ${what} --strict --no-net --no-color --explain
                  RESULT_VARIABLE valid OUTPUT_VARIABLE said ERROR_VARIABLE said)
  list(JOIN what " " shown)
  if(NOT valid EQUAL 0)
    message(FATAL_ERROR "appstreamcli ${shown} finds fault:\n${said}")
  endif()
  message(STATUS "appstreamcli ${shown}: ${said}")
endforeach()

file(READ "${metainfo}" text)
if(NOT text MATCHES "<id>${APP_ID}</id>")
  message(FATAL_ERROR "the metadata's id is not ${APP_ID}")
endif()
string(REGEX MATCH "<launchable type=\"desktop-id\">([^<]*)</launchable>" launchable "${text}")
if(NOT launchable OR NOT EXISTS "${PREFIX}/share/applications/${CMAKE_MATCH_1}")
  message(FATAL_ERROR "the metadata launches no installed desktop entry: ${launchable}")
endif()
string(REGEX MATCH "<binary>([^<]*)</binary>" binary "${text}")
if(NOT binary OR NOT EXISTS "${PREFIX}/bin/${CMAKE_MATCH_1}")
  message(FATAL_ERROR "the metadata names no installed program: ${binary}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
