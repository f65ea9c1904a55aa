# The date of the source being built, for the release entries of the AppStream
# metadata and the package's changelog: SOURCE_DATE_EPOCH when set (reproducible
# builds), else the time of the commit checked out, else now. The same source
# then always carries the same date.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND git -C ${CMAKE_SOURCE_DIR} log -1 --format=%ct
    OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE git_failed)
  if(NOT git_failed AND commit_time)
    set(ENV{SOURCE_DATE_EPOCH} ${commit_time})
  endif()
endif()
string(TIMESTAMP VANTORO_SOURCE_DAY "%Y-%m-%d" UTC)
string(TIMESTAMP VANTORO_SOURCE_TIME "%a, %d %b %Y %H:%M:%S +0000" UTC)
