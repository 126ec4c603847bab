# cmake -DKIND=aspell -DDICT=<aspell dictionary> -DLANG=<aspell language> -DTOOL=<parlavox-dict>
#       -DOUT=<file> [-DELISION=fr|it] [-DBOUND_CLITICS=ON] [-DLIGATURES=<hunspell .dic>]
#       -P WordForms.cmake
# cmake -DKIND=hunspell -DDIC=<.dic> -DAFF=<.aff> -DTOOL=<parlavox-dict> -DOUT=<file> ... -P WordForms.cmake
#
# Writes every inflected form of a Debian spelling dictionary as UTF-8, one word per line:
# aspell's root list expanded by its affixes ("aspell dump master | aspell expand"), or hunspell's
# by "unmunch". The commands are piped by CMake itself, each with its own argument list; no shell
# runs. parlavox-dict forms drops elided forms and duplicates and writes the list whole or not at
# all; for French it also restores the œ that the lists write as "oe".
if(NOT KIND OR NOT TOOL OR NOT OUT)
  message(FATAL_ERROR "WordForms.cmake needs KIND, TOOL and OUT")
endif()

set(forms_args forms -o ${OUT})
if(ELISION)
  list(APPEND forms_args --elision ${ELISION})
endif()
if(BOUND_CLITICS)
  list(APPEND forms_args --bound-italian-clitics)
endif()
if(LIGATURES)
  list(APPEND forms_args --ligatures ${LIGATURES})
endif()

if(KIND STREQUAL "aspell")
  find_program(ASPELL aspell REQUIRED)
  set(source "aspell's dictionary ${DICT}")
  execute_process(
    COMMAND ${ASPELL} -d ${DICT} --encoding=utf-8 dump master
    COMMAND ${ASPELL} -l ${LANG} --encoding=utf-8 expand
    COMMAND ${TOOL} ${forms_args}
    RESULTS_VARIABLE statuses
    ERROR_VARIABLE errors)
elseif(KIND STREQUAL "hunspell")
  find_program(UNMUNCH unmunch REQUIRED)
  set(source "hunspell's dictionary ${DIC}")
  # unmunch reports every line of the affix file it parses on stderr: that report is dropped.
  execute_process(
    COMMAND ${UNMUNCH} ${DIC} ${AFF}
    COMMAND ${TOOL} ${forms_args}
    RESULTS_VARIABLE statuses
    ERROR_FILE ${OUT}.log)
  file(READ ${OUT}.log errors LIMIT 4000)
  file(REMOVE ${OUT}.log)
else()
  message(FATAL_ERROR "WordForms.cmake: KIND is aspell or hunspell, not ${KIND}")
endif()

foreach(status IN LISTS statuses)
  if(NOT status EQUAL 0)
    file(REMOVE ${OUT})
    message(FATAL_ERROR "The inflected forms of ${source} could not be listed (exit ${statuses}): ${errors}")
  endif()
endforeach()
