# Configures the probe project twice: a dependency on a component added later must stop
# the configuration with the layering message; one on a component added earlier must not.
# cmake -DZVR_CMAKE_DIR=... -DPROBE_DIR=... -DWORK_DIR=... -P LayeringTest.cmake
cmake_minimum_required(VERSION 3.25)

foreach(mode upward downward)
    set(build ${WORK_DIR}/${mode})
    file(REMOVE_RECURSE ${build})
    set(added_first OFF)
    if(mode STREQUAL "downward")
        set(added_first ON)
    endif()
    execute_process(
        COMMAND ${CMAKE_COMMAND} -S ${PROBE_DIR} -B ${build} -G Ninja
                -DZVR_CMAKE_DIR=${ZVR_CMAKE_DIR} -DZVR_LAYERING_DOWNWARD=${added_first}
        RESULT_VARIABLE result
        OUTPUT_VARIABLE output
        ERROR_VARIABLE output)
    if(mode STREQUAL "upward")
        if(result EQUAL 0)
            message(FATAL_ERROR "An upward dependency configured without error:\n${output}")
        endif()
        string(REPLACE "\n" " " flat "${output}")
        if(NOT flat MATCHES "Component Upper depends on ZVR::Lower, which is not below it")
            message(FATAL_ERROR "An upward dependency failed for another reason:\n${output}")
        endif()
    elseif(NOT result EQUAL 0)
        message(FATAL_ERROR "A downward dependency did not configure:\n${output}")
    endif()
endforeach()
message(STATUS "layering: upward refused, downward accepted")
