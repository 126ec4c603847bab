# cmake -DSCDOC=... -DGZIP=... -DEPOCH=SECONDS -DIN=page.1.scd -DOUT=page.1.gz -P BuildManPage.cmake
# scdoc reads standard input and writes standard output, which add_custom_command cannot redirect.
get_filename_component(dir ${OUT} DIRECTORY)
get_filename_component(name ${OUT} NAME_WLE)
file(MAKE_DIRECTORY ${dir})
set(ENV{SOURCE_DATE_EPOCH} ${EPOCH})
execute_process(COMMAND ${SCDOC} INPUT_FILE ${IN} OUTPUT_FILE ${dir}/${name} COMMAND_ERROR_IS_FATAL ANY)
# -n leaves the name and time out of the archive, so the same page gives the same bytes.
execute_process(COMMAND ${GZIP} -9nf ${dir}/${name} COMMAND_ERROR_IS_FATAL ANY)
