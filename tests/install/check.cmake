# The install layout: `cmake --install` puts the programs in bin/ and the
# delivered files in share/zenta/, and zenta-workdir finds the sample code
# lists from its own place both installed and in the build tree; without
# them it says so and changes nothing.
set(root ${BUILD_DIR}/install-check)
file(REMOVE_RECURSE ${root})

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${root}/prefix
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()
foreach(file bin/zenta bin/zenta-workdir share/zenta/codelists-sample/OBCE05.TXT)
  if(NOT EXISTS ${root}/prefix/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

foreach(program ${root}/prefix/bin/zenta-workdir ${BUILD_DIR}/zenta-workdir)
  string(MD5 tag ${program})
  execute_process(COMMAND ${program} ${root}/work-${tag} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT EXISTS ${root}/work-${tag}/data/obce05.dbf)
    message(FATAL_ERROR "${program} did not lay out a working directory: ${out}${err}")
  endif()
  if(NOT out MATCHES "32 obcí")
    message(FATAL_ERROR "${program} did not take the sample lists: ${out}")
  endif()
endforeach()

# A copy of the program away from its delivered files.
file(MAKE_DIRECTORY ${root}/alone/bin)
file(COPY ${root}/prefix/bin/zenta-workdir DESTINATION ${root}/alone/bin)
execute_process(COMMAND ${root}/alone/bin/zenta-workdir ${root}/work-alone
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0 OR EXISTS ${root}/work-alone/data OR NOT err MATCHES "--codelists")
  message(FATAL_ERROR "without its delivered files zenta-workdir should refuse: ${rc} ${out}${err}")
endif()
file(REMOVE_RECURSE ${root})
message(STATUS "installed and build-tree programs find their delivered files")
