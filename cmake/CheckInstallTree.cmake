# Installs the build into a scratch folder, as `cmake --install` does for a
# user, and checks that a desktop finds everything: the program, its desktop
# entry naming the installed program and icon, the icon in every size, and
# the user guide.
#   cmake -DBUILD=<build folder> -DPREFIX=<scratch folder> -P CheckInstallTree.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()

set(expected bin/quillmark share/applications/quillmark.desktop share/doc/quillmark/user-guide.html)
foreach(size 16 24 32 48 64 128 256)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/quillmark.png)
endforeach()
foreach(file IN LISTS expected)
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
if(NOT IS_DIRECTORY "${PREFIX}/bin" OR IS_DIRECTORY "${PREFIX}/bin/quillmark")
  message(FATAL_ERROR "bin/quillmark is not the program")
endif()

file(READ "${PREFIX}/share/applications/quillmark.desktop" entry)
foreach(line "Exec=quillmark" "Icon=quillmark" "Categories=Education;" "Type=Application")
  string(FIND "${entry}" "${line}" found)
  if(found LESS 0)
    message(FATAL_ERROR "the desktop entry lacks \"${line}\"")
  endif()
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
