# The host binary answers --version and --help without a display, and refuses bad options.
execute_process(COMMAND ${HOST} --version OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "0.4.0\n")
  message(FATAL_ERROR "--version gave '${out}' (exit ${rc})")
endif()

execute_process(COMMAND ${HOST} --help OUTPUT_VARIABLE out RESULT_VARIABLE rc)
foreach(option --platform --port --service --version --help)
  string(FIND "${out}" "${option}" at)
  if(NOT rc EQUAL 0 OR at EQUAL -1)
    message(FATAL_ERROR "--help does not list ${option}: '${out}'")
  endif()
endforeach()

execute_process(COMMAND ${HOST} --port nine ERROR_VARIABLE err RESULT_VARIABLE rc)
string(FIND "${err}" "--port" at)
if(NOT rc EQUAL 2 OR at EQUAL -1)
  message(FATAL_ERROR "a bad port gave exit ${rc}: '${err}'")
endif()
