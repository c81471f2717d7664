# The sanitizer configurations (tools/sanitize.sh, clang only): the application, its helpers
# and the tests, every target built with ZVR_SANITIZE's sanitizers, "address,undefined" or
# "thread". Each goes in a build folder of its own; the compile cache serves both.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR NOT CMAKE_C_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "ZVR_SANITIZE needs clang and clang++ (tools/sanitize.sh configures them)")
endif()
if(ZVR_FUZZ)
    message(FATAL_ERROR "ZVR_SANITIZE and ZVR_FUZZ are separate configurations")
endif()

if(ZVR_SANITIZE STREQUAL "address,undefined")
    # UBSan reports and goes on, so one run shows every report; tools/sanitize.sh fails on any.
    set(zvr_sanitize_flags -fsanitize=address,undefined -fno-omit-frame-pointer)
elseif(ZVR_SANITIZE STREQUAL "thread")
    set(zvr_sanitize_flags -fsanitize=thread -fno-omit-frame-pointer)
else()
    message(FATAL_ERROR "ZVR_SANITIZE is \"address,undefined\" or \"thread\", not \"${ZVR_SANITIZE}\"")
endif()
add_compile_options(${zvr_sanitize_flags})
add_link_options(${zvr_sanitize_flags})
