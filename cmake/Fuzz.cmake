# libFuzzer build (scripts/fuzz): clang's coverage for libFuzzer on every
# target, the fuzz targets in fuzz/. Usually with CARDELS_SANITIZE.
option(CARDELS_FUZZ "Build the libFuzzer targets in fuzz/ (clang only)" OFF)
if(CARDELS_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "CARDELS_FUZZ needs clang and libFuzzer: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
