# Runs one test program away from the desktop it happens to run on: a fresh
# home and XDG folders of its own, no display, no browser of the user's, no
# system-wide desktop entries or settings, and windows drawn offscreen. So no
# test reads the machine's settings, and none writes the user's files.
#   cmake -DTEST=<program> -DSCRATCH=<folder> [-DSCALE=<factor>]
#         [-DFUNCTIONS=<test function>,...] -P RunIsolatedTest.cmake
# SCALE draws the windows as on a screen that many times as dense; FUNCTIONS
# runs only those test functions.
file(REMOVE_RECURSE "${SCRATCH}")
foreach(folder home cache data config runtime data-dirs config-dirs)
  file(MAKE_DIRECTORY "${SCRATCH}/${folder}")
endforeach()
# Qt accepts a runtime folder only when nobody else may read it.
file(CHMOD "${SCRATCH}/runtime" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
# Of the system's shared data only the file-type database, with which
# xdg-open tells a web page from other files; no application of the machine.
if(EXISTS /usr/share/mime)
  file(CREATE_LINK /usr/share/mime "${SCRATCH}/data-dirs/mime" SYMBOLIC)
endif()

set(scale)
if(SCALE)
  set(scale "QT_SCALE_FACTOR=${SCALE}")
endif()
string(REPLACE "," ";" functions "${FUNCTIONS}")

execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env
          --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=BROWSER
          --unset=DBUS_SESSION_BUS_ADDRESS --unset=XDG_CURRENT_DESKTOP
          --unset=QT_QUICK_BACKEND --unset=QT_SCALE_FACTOR
          "HOME=${SCRATCH}/home"
          "XDG_CACHE_HOME=${SCRATCH}/cache"
          "XDG_DATA_HOME=${SCRATCH}/data"
          "XDG_CONFIG_HOME=${SCRATCH}/config"
          "XDG_RUNTIME_DIR=${SCRATCH}/runtime"
          "XDG_DATA_DIRS=${SCRATCH}/data-dirs"
          "XDG_CONFIG_DIRS=${SCRATCH}/config-dirs"
          QT_QPA_PLATFORM=offscreen
          ${scale}
          "${TEST}" ${functions}
  # Started in its own home, a test that takes a relative path for a folder
  # writes there, never into the build tree.
  WORKING_DIRECTORY "${SCRATCH}/home"
  RESULT_VARIABLE result)
file(REMOVE_RECURSE "${SCRATCH}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TEST} failed: ${result}")
endif()
