# cmake -DCHMCMD=... -DPROJECT_FILE=.../Tarnwick5.hhp -DOUTPUT=.../Tarnwick5.chm -P CompileHelp.cmake
# chmcmd writes the compiled file into its working folder and ends with 0
# even when it wrote nothing, so the file itself tells whether it worked.
get_filename_component(folder ${OUTPUT} DIRECTORY)
get_filename_component(name ${OUTPUT} NAME)
file(REMOVE ${OUTPUT})
execute_process(COMMAND ${CHMCMD} --verbosity 1 ${PROJECT_FILE}
    WORKING_DIRECTORY ${folder} OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT EXISTS ${OUTPUT} OR output MATCHES "Error|Can't find")
    file(REMOVE ${OUTPUT})
    message(FATAL_ERROR "chmcmd did not compile ${name}:\n${output}")
endif()
