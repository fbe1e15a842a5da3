# Makes the Debian package from the build into a scratch folder, as
# `cpack -G DEB` does, and checks it as Debian's reviewers would: lintian
# finds no error, warning or information; every dependency is named once,
# with those the libraries cannot tell among them; and the package's
# version is the one its changelog, manual page and AppStream metadata
# name, so none of them is forgotten when the version moves on.
#   cmake -DBUILD=<build folder> -DSCRATCH=<scratch folder> -DCPACK=<cpack>
#         -DVERSION=<version> -DAPP_ID=<desktop id> -P CheckPackage.cmake
cmake_minimum_required(VERSION 3.25)
find_program(LINTIAN lintian REQUIRED)
find_program(DPKG_DEB dpkg-deb REQUIRED)
find_program(GZIP gzip REQUIRED)

file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
execute_process(COMMAND "${CPACK}" -G DEB --config "${BUILD}/CPackConfig.cmake" -B "${SCRATCH}"
                RESULT_VARIABLE made OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "cpack failed:\n${said}")
endif()
file(GLOB package "${SCRATCH}/*.deb")
list(LENGTH package count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "cpack made ${count} packages, not one:\n${said}")
endif()
message(STATUS "Made ${package}")

# Each dependency once: cpack adds what dpkg-shlibdeps finds to the ones
# CMakeLists.txt names, and a name on both lists appears twice.
execute_process(COMMAND "${DPKG_DEB}" --field "${package}" Depends
                OUTPUT_VARIABLE depends OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "Depends: ${depends}")
string(REPLACE "," ";" relations "${depends}")
set(names)
foreach(relation IN LISTS relations)
  string(STRIP "${relation}" relation)
  string(REGEX MATCH "^[^ (]+" name "${relation}")
  if(name IN_LIST names)
    message(FATAL_ERROR "Depends names ${name} twice: ${depends}")
  endif()
  list(APPEND names ${name})
endforeach()
# The web engine's helper process and the font; nothing that its libraries
# bring already, and nothing the program can do without.
foreach(name libqt6webenginecore6-bin fonts-sil-andika)
  if(NOT name IN_LIST names)
    message(FATAL_ERROR "Depends lacks ${name}: ${depends}")
  endif()
endforeach()
foreach(name libqt6webengine6-data xdg-utils speech-dispatcher)
  if(name IN_LIST names)
    message(FATAL_ERROR "Depends names ${name}, which it need not: ${depends}")
  endif()
endforeach()
# What the program does without, saying so: recommended.
execute_process(COMMAND "${DPKG_DEB}" --field "${package}" Recommends
                OUTPUT_VARIABLE recommends OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
foreach(name xdg-utils qt6-speech-speechd-plugin speech-dispatcher espeak-ng)
  if(NOT recommends MATCHES "(^|, )${name}(,|$)")
    message(FATAL_ERROR "Recommends lacks ${name}: ${recommends}")
  endif()
endforeach()

execute_process(COMMAND "${DPKG_DEB}" --field "${package}" Version
                OUTPUT_VARIABLE version OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
if(NOT version STREQUAL VERSION)
  message(FATAL_ERROR "the package is version ${version}, the project ${VERSION}")
endif()
set(root "${SCRATCH}/contents")
execute_process(COMMAND "${DPKG_DEB}" --extract "${package}" "${root}" COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${GZIP}" -dc "${root}/usr/share/doc/quillmark/changelog.gz"
                OUTPUT_VARIABLE changelog COMMAND_ERROR_IS_FATAL ANY)
if(NOT changelog MATCHES "^quillmark \\(([^)]*)\\)" OR NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "the changelog's latest entry is not version ${VERSION}")
endif()
execute_process(COMMAND "${GZIP}" -dc "${root}/usr/share/man/man1/quillmark.1.gz"
                OUTPUT_VARIABLE manual COMMAND_ERROR_IS_FATAL ANY)
if(NOT manual MATCHES "\n\\.TH [^\n]*\"Quillmark ([^\"]*)\"" OR NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "the manual page is not of version ${VERSION}")
endif()
file(READ "${root}/usr/share/metainfo/${APP_ID}.metainfo.xml" metainfo)
if(NOT metainfo MATCHES "<release version=\"([^\"]*)\"" OR NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "the AppStream metadata's latest release is not version ${VERSION}")
endif()

# lintian refuses root unless told, and CI runs as root. Its information
# counts too: each one it has ever found here was worth mending.
execute_process(COMMAND "${LINTIAN}" --allow-root --display-info --fail-on error,warning,info
                        "${package}"
                RESULT_VARIABLE linted OUTPUT_VARIABLE said ERROR_VARIABLE said)
file(REMOVE_RECURSE "${SCRATCH}")
if(NOT linted EQUAL 0)
  message(FATAL_ERROR "lintian finds fault with the package:\n${said}")
endif()
message(STATUS "lintian finds no error, warning or information${said}")
