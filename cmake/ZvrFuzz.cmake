# Sanitizer flags of the fuzz configuration (ZVR_FUZZ). Every library is instrumented for
# coverage (fuzzer-no-link); only the fuzz targets link libFuzzer's main (zvr_add_fuzzer).
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR NOT CMAKE_C_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "ZVR_FUZZ needs clang and clang++ (tools/fuzz.sh configures them)")
endif()

# A sanitizer report aborts, so libFuzzer records it as a crash with its input.
set(ZVR_SANITIZE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_compile_options(${ZVR_SANITIZE_FLAGS} -fsanitize=fuzzer-no-link)
add_link_options(-fsanitize=address,undefined)

# Clang refuses a precompiled header built with other macros; the fuzz build is small.
set(ZVR_PCH OFF)
