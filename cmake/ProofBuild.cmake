# The proof build (-DVANTORO_FUZZ=ON, clang only): every object of ours carries
# AddressSanitizer, UndefinedBehaviorSanitizer and libFuzzer's coverage, so one
# build runs the unit and e2e tests under the sanitizers and links the fuzz
# targets. Qt and the system libraries stay uninstrumented.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "VANTORO_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
endif()
# clang 14 cannot place the function sanitizer's prologue data in a coroutine
# instrumented for coverage ("Cannot represent a difference across sections").
add_compile_options(-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize=function
  -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
# Line tables are enough for the reports and keep the links short.
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O1 -gline-tables-only -DNDEBUG")
