# ccache when the machine has it (scripts/deps installs it) and no launcher was
# given. It caches the files that use a precompiled header only with this
# sloppiness, which ccache 4.7 takes from a configuration file or its
# environment, not its command line.
if(NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(VANTORO_CCACHE ccache)
  if(VANTORO_CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${VANTORO_CCACHE})
  endif()
endif()
if(CMAKE_CXX_COMPILER_LAUNCHER)
  list(GET CMAKE_CXX_COMPILER_LAUNCHER 0 launcher)
  get_filename_component(launcher "${launcher}" NAME)
  if(launcher STREQUAL "ccache")
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CMAKE_CXX_COMPILER_LAUNCHER})
  endif()
endif()
