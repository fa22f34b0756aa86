# Builds one shipped library as the build does, in two work folders of different depth, and fails
# unless both are byte for byte the library the build made. Run with -D SYMGEN BUILDLIB DESC
# SCRIPT TOOL SHIPPED TMP.
file(REMOVE_RECURSE ${TMP})
foreach(where a b/a/folder/further/down)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSYMGEN=${SYMGEN} -DBUILDLIB=${BUILDLIB} -DDESC=${DESC}
                          -DSCRIPT=${SCRIPT} -DWORK=${TMP}/${where}/work -DOUT=${TMP}/${where}/library
                          -P ${TOOL}
                  RESULT_VARIABLE r)
  if(NOT r EQUAL 0)
    message(FATAL_ERROR "the library was not built in ${TMP}/${where}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SHIPPED} ${TMP}/${where}/library RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    message(FATAL_ERROR "the library built in ${TMP}/${where} differs from ${SHIPPED}")
  endif()
endforeach()
file(REMOVE_RECURSE ${TMP})
