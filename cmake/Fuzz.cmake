# libFuzzer targets: every library is built with coverage, AddressSanitizer and UBSan, and only the
# fuzz targets link libFuzzer's own main. Needs clang (libclang-rt-14-dev holds the runtime).
if(QUIMBO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "QUIMBO_FUZZ needs clang: -DCMAKE_CXX_COMPILER=clang++")
  endif()
  if(QUIMBO_GUI OR QUIMBO_TESTS OR QUIMBO_BENCH)
    message(FATAL_ERROR "QUIMBO_FUZZ builds only the Qt-free libraries: add -DQUIMBO_GUI=OFF "
                        "-DQUIMBO_TESTS=OFF -DQUIMBO_BENCH=OFF")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
