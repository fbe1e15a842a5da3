# Checks that every C++ file of the project is laid out as .clang-format says;
# names the files that are not. Run `clang-format -i` on them to mend them.
#   cmake -DSOURCE=<project folder> -P CheckFormatting.cmake
find_program(CLANG_FORMAT clang-format REQUIRED)
set(files)
foreach(folder src tests tools bench)
  file(GLOB_RECURSE found "${SOURCE}/${folder}/*.cpp" "${SOURCE}/${folder}/*.h")
  list(APPEND files ${found})
endforeach()
list(SORT files)
set(drifted)
foreach(file IN LISTS files)
  execute_process(COMMAND "${CLANG_FORMAT}" --dry-run --Werror "${file}"
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
  if(NOT result EQUAL 0)
    list(APPEND drifted "${file}")
  endif()
endforeach()
list(LENGTH files checked)
if(drifted)
  list(JOIN drifted "\n  " shown)
  message(FATAL_ERROR "Not laid out as .clang-format says (clang-format -i mends them):\n  ${shown}")
endif()
message(STATUS "${checked} files laid out as .clang-format says")
