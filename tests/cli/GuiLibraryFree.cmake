# talmo-cli needs no library of Qt's GUI: its needed libraries name none, and --version, list, set,
# language and plan (text and JSON) load none as they run; a command that draws (compose) does
# load it, through the page module, which shows that the run-time check sees such a load.
#   cmake -DCLI=talmo-cli -DDEMO=talmo-demo -DDIR=FOLDER [-DREADELF=... | -DOBJDUMP=...]
#         [-DEMULATOR=wine-run] -P GuiLibraryFree.cmake
set(gui "Qt6Gui")

# The libraries the program file names.
if(READELF)
    execute_process(COMMAND ${READELF} -d ${CLI} OUTPUT_VARIABLE needed RESULT_VARIABLE failed)
elseif(OBJDUMP)
    execute_process(COMMAND ${OBJDUMP} -p ${CLI} OUTPUT_VARIABLE needed RESULT_VARIABLE failed)
else()
    message(FATAL_ERROR "give READELF or OBJDUMP")
endif()
if(failed OR NOT needed MATCHES "Qt6Core")
    message(FATAL_ERROR "can't read the needed libraries of ${CLI}:\n${needed}")
endif()
if(needed MATCHES "${gui}")
    message(FATAL_ERROR "${CLI} needs ${gui}:\n${needed}")
endif()

# The libraries a run loads, as the loader tells them: glibc's LD_DEBUG, Wine's loaddll channel.
if(EMULATOR)
    set(trace WINEDEBUG=+loaddll)
else()
    set(trace LD_DEBUG=libs)
endif()
function(loaded out)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env ${trace} ${EMULATOR} ${CLI} ${ARGN}
                    OUTPUT_QUIET ERROR_VARIABLE log RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR NOT log MATCHES "Qt6Core")
        message(FATAL_ERROR "talmo-cli ${ARGN} ended with ${status} or told no loads:\n${log}")
    endif()
    set(${out} "${log}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${DIR}")
execute_process(COMMAND ${EMULATOR} ${DEMO} ${DIR} RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "talmo-demo ${DIR} failed")
endif()
set(ini --ini ${DIR}/TALMO.INI)
file(WRITE ${DIR}/page.txt "RJTT 34R\r\n")
file(WRITE ${DIR}/plan.fms "I\n1100 Version\nCYCLE 2401\nADEP RJTT\nADES RJCC\nNUMENR 2\n"
                           "1 RJTT ADEP 0 35.55 139.78\n1 RJCC ADES 0 42.77 141.69\n")
foreach(run "--version" "list" "list;--json" "set;1" "language;english" "plan;${DIR}/plan.fms"
            "plan;${DIR}/plan.fms;--json")
    loaded(log ${ini} ${run})
    if(log MATCHES "${gui}")
        string(REPLACE ";" " " shown "${run}")
        message(FATAL_ERROR "talmo-cli ${shown} loads ${gui}")
    endif()
endforeach()
loaded(log ${ini} compose ${DIR}/page.txt ${DIR}/page.pix)
if(NOT log MATCHES "${gui}" OR NOT EXISTS ${DIR}/page.pix)
    message(FATAL_ERROR "compose drew no page through the page module:\n${log}")
endif()
file(REMOVE_RECURSE "${DIR}")
