# moc reads every header it finds on its include path, and AUTOMOC hands it
# the compiler's own directories too (libstdc++, the C library). Those say
# nothing about our classes, yet reading them is two thirds of a test file's
# moc run, so every target's moc runs through a wrapper that leaves them out;
# the generated code is the same.
get_target_property(VANTORO_MOC Qt6::moc LOCATION)
set(VANTORO_MOC_DROPPED "")
foreach(dir IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
  string(APPEND VANTORO_MOC_DROPPED " -I${dir}")
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/lean-moc.sh.in ${CMAKE_BINARY_DIR}/lean-moc.sh @ONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Sets the wrapper on every target below `dir` that runs moc.
function(vantoro_lean_moc dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc)
      set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${CMAKE_BINARY_DIR}/lean-moc.sh)
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    vantoro_lean_moc(${subdirectory})
  endforeach()
endfunction()
