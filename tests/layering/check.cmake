# Builds the two layering probes: the core alone must compile, the core with
# a Widgets header must not.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target layering_probe_core
                RESULT_VARIABLE core OUTPUT_QUIET ERROR_QUIET)
if(NOT core EQUAL 0)
  message(FATAL_ERROR "the core probe does not build")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target layering_probe_widgets
                RESULT_VARIABLE widgets OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(widgets EQUAL 0)
  message(FATAL_ERROR "a Widgets header compiled against the core libraries")
endif()
if(NOT "${out}${err}" MATCHES "QWidget")
  message(FATAL_ERROR "the Widgets probe failed for another reason:\n${out}${err}")
endif()
message(STATUS "the core links no Widgets")
