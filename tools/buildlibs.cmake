# Makes one shipped symbol library: drawings from the description, then the builder's library,
# renamed to the library file the program opens. Run with -D SYMGEN BUILDLIB DESC SCRIPT WORK OUT.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${SYMGEN} ${DESC} ${WORK} CA1 RESULT_VARIABLE r1)
if(NOT r1 EQUAL 0)
  message(FATAL_ERROR "symgen failed on ${DESC}")
endif()
get_filename_component(name ${SCRIPT} NAME_WE)
file(COPY ${SCRIPT} DESTINATION ${WORK})
# The script is named as it lies in the work folder: the library's header holds the name it was
# built from, and a build must not depend on the folder it was made in.
execute_process(COMMAND ${BUILDLIB} ${name}.BLD WORKING_DIRECTORY ${WORK} RESULT_VARIABLE r2)
if(NOT r2 EQUAL 0)
  message(FATAL_ERROR "buildlib failed on ${SCRIPT}")
endif()
file(COPY_FILE ${WORK}/${name}.PLB ${OUT})
