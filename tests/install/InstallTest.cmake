# The installed folder: installed twice into a fresh folder, it holds the programs, the README,
# the icon and a menu entry pointing into it, an empty settings file that the second install
# leaves as the user made it, and its command line runs from there.
#   cmake -DBUILD=... -DDIR=... -P InstallTest.cmake
file(REMOVE_RECURSE "${DIR}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${DIR}"
                OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "install failed")
endif()
foreach(f TALMO talmo-cli README.md TALMO.INI talmo.png talmo.svg talmo.desktop)
    if(NOT EXISTS "${DIR}/${f}")
        message(FATAL_ERROR "${f} is not installed")
    endif()
endforeach()
file(READ "${DIR}/TALMO.INI" ini)
if(NOT ini STREQUAL "")
    message(FATAL_ERROR "a new settings file is not empty")
endif()
file(READ "${DIR}/talmo.desktop" entry)
if(NOT entry MATCHES "Exec=\"${DIR}/TALMO\"" OR NOT entry MATCHES "Icon=${DIR}/talmo.svg")
    message(FATAL_ERROR "the menu entry does not point into the folder:\n${entry}")
endif()
file(WRITE "${DIR}/TALMO.INI" "[COMMON]\r\nFLPCOUNT=1\r\n[FLP0001]\r\nFLP=mine\r\n")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${DIR}" OUTPUT_QUIET
                RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "the second install failed: ${failed}")
endif()
execute_process(COMMAND "${DIR}/talmo-cli" list OUTPUT_VARIABLE listed RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT listed MATCHES "^1\tmine\t")
    message(FATAL_ERROR "the installed command line does not read its settings file: ${listed}")
endif()
file(REMOVE_RECURSE "${DIR}")
