# Run by cpack on the files it is about to package (CPACK_PRE_BUILD_SCRIPTS),
# after CPACK_STRIP_FILES has stripped them: also takes out the sections
# that Debian's own packages leave out (as dh_strip does), the compiler's
# name (.comment) and the old notes section (.note), which only make the
# package bigger. The build ID note (.note.gnu.build-id) stays.
file(GLOB_RECURSE files LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(file IN LISTS files)
  if(IS_SYMLINK "${file}")
    continue()
  endif()
  file(READ "${file}" magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46") # ELF
    execute_process(COMMAND "${CPACK_QUILLMARK_STRIP}" --remove-section=.comment
                            --remove-section=.note "${file}"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
