# The undefined symbols of a shared library, as a linker dynamic list: the symbols a program
# must export for the library to load into it.
#   cmake -DNM=nm -DLIBRARY=lib.so -DOUTPUT=file.list -P ZvrDynamicList.cmake
execute_process(COMMAND ${NM} -D -u -j ${LIBRARY} OUTPUT_VARIABLE symbols RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${NM} could not read ${LIBRARY}")
endif()
string(REPLACE "\n" ";" symbols "${symbols}")
set(text "{\n")
foreach(symbol IN LISTS symbols)
    # Versioned names (memcpy@GLIBC_2.14) come from system libraries, not the program.
    if(symbol STREQUAL "" OR symbol MATCHES "@")
        continue()
    endif()
    string(APPEND text "  \"${symbol}\";\n")
endforeach()
string(APPEND text "};\n")
file(WRITE ${OUTPUT}.new "${text}")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
