# Builds the two layering probes: the core alone must compile, the core with
# a Widgets header must not. Qt's include root is on the core's path too, so
# a header named through its module folder (<QtWidgets/QWidget>) would still
# compile there: the core's sources are searched for such names as well.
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
file(GLOB_RECURSE core_sources
     ${SOURCE_DIR}/src/common/*.h ${SOURCE_DIR}/src/common/*.cpp
     ${SOURCE_DIR}/src/store/*.h ${SOURCE_DIR}/src/store/*.cpp
     ${SOURCE_DIR}/src/entry/*.h ${SOURCE_DIR}/src/entry/*.cpp
     ${SOURCE_DIR}/src/record/*.h ${SOURCE_DIR}/src/record/*.cpp
     ${SOURCE_DIR}/src/exchange/*.h ${SOURCE_DIR}/src/exchange/*.cpp
     ${SOURCE_DIR}/src/report/*.h ${SOURCE_DIR}/src/report/*.cpp)
if(NOT core_sources)
  message(FATAL_ERROR "no core sources found below ${SOURCE_DIR}/src")
endif()
# The user-interface part of src/common (the message service, the action
# guard, the output options) belongs to zenta_ui.
list(FILTER core_sources EXCLUDE REGEX "/src/common/(ui_service|guard|output_options_dialog)\\.")
foreach(source IN LISTS core_sources)
  file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]Qt(Widgets|PrintSupport)/")
  if(includes)
    message(FATAL_ERROR "${source} includes a Widgets header: ${includes}")
  endif()
endforeach()
message(STATUS "the core links no Widgets")
