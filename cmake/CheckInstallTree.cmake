# Installs the build into a scratch folder, as `cmake --install` does for a
# user, and checks that a desktop finds everything: the program and its page
# engine, its desktop entry naming the installed program and icon, the icon
# in every size and as a drawing that scales, the AppStream metadata, the
# manual page, the user guide, and the licence and changelog.
#   cmake -DBUILD=<build folder> -DPREFIX=<scratch folder> -DAPP_ID=<desktop id>
#         -DLIBDIR=<library folder, relative> -P CheckInstallTree.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()

set(expected
    bin/quillmark
    bin/quillmark-bank
    ${LIBDIR}/quillmark/quillmark-page-engine.so
    share/applications/${APP_ID}.desktop
    share/metainfo/${APP_ID}.metainfo.xml
    share/icons/hicolor/scalable/apps/${APP_ID}.svg
    share/man/man1/quillmark.1.gz
    share/man/man1/quillmark-bank.1.gz
    share/doc/quillmark/question-bank-format.md.gz
    share/doc/quillmark/user-guide.html
    share/doc/quillmark/copyright
    share/doc/quillmark/changelog.gz)
foreach(size 16 24 32 48 64 128 256)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
foreach(file IN LISTS expected)
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
if(NOT IS_DIRECTORY "${PREFIX}/bin" OR IS_DIRECTORY "${PREFIX}/bin/quillmark")
  message(FATAL_ERROR "bin/quillmark is not the program")
endif()

file(READ "${PREFIX}/share/applications/${APP_ID}.desktop" entry)
foreach(line "Exec=quillmark" "Icon=${APP_ID}" "Categories=Education;" "Type=Application")
  string(FIND "${entry}" "${line}" found)
  if(found LESS 0)
    message(FATAL_ERROR "the desktop entry lacks \"${line}\"")
  endif()
endforeach()
file(READ "${PREFIX}/share/icons/hicolor/scalable/apps/${APP_ID}.svg" svg)
if(NOT svg MATCHES "<svg[^>]*viewBox=\"0 0 256 256\"")
  message(FATAL_ERROR "the scalable icon is not a square SVG drawing")
endif()
file(REMOVE_RECURSE "${PREFIX}")
