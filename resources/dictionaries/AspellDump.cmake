# cmake -DLANG=is -DOUT=<file> -P AspellDump.cmake
# Writes aspell's master word list of one language as UTF-8, one word per line. aspell runs with
# an argument list (no shell), and the list is written whole or not at all.
if(NOT LANG OR NOT OUT)
  message(FATAL_ERROR "AspellDump.cmake needs LANG and OUT")
endif()
find_program(ASPELL aspell REQUIRED)
execute_process(
  COMMAND ${ASPELL} -d ${LANG} --encoding=utf-8 dump master
  OUTPUT_FILE ${OUT}.part
  RESULT_VARIABLE status
  ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  file(REMOVE ${OUT}.part)
  message(FATAL_ERROR "aspell could not list the words of dictionary ${LANG}: ${errors}")
endif()
file(RENAME ${OUT}.part ${OUT})
