# Compiles numbered data resources into a target. Each file is named after
# its resource number ("30000.txt", "15001.mht") and becomes ":/custom/<number>",
# where ExtractResource looks for resources of the type "Custom".
function(quillmark_add_numbered_resources target name)
  set(files ${ARGN})
  foreach(file IN LISTS files)
    get_filename_component(number "${file}" NAME_WE)
    if(NOT number MATCHES "^[0-9]+$")
      message(FATAL_ERROR "Resource file ${file} is not named after its number")
    endif()
    set_source_files_properties("${file}" PROPERTIES QT_RESOURCE_ALIAS "${number}")
  endforeach()
  qt_add_resources(${target} ${name} PREFIX "/custom" FILES ${files})
endfunction()
