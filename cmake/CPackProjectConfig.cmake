# Read by cpack as it starts (CPACK_PROJECT_CONFIG_FILE). A package is made
# from a Release build: a Debug build's code is not optimised, and so goes
# without the checked C library functions too.
if(CPACK_QUILLMARK_BUILD_TYPE STREQUAL "Debug")
  message(WARNING "Packaging a Debug build: make the package from a Release build "
                  "(cmake -B build-release -DCMAKE_BUILD_TYPE=Release), as README.md says.")
endif()
