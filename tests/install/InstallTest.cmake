# The installed folder: installed twice into a fresh folder, it holds the programs (stripped), the
# README, a menu entry pointing into it that the desktop's validator passes, the icons of a hicolor
# theme at every size, an AppStream description that its validator passes, and an empty settings
# file that the second install leaves as the user made it; its command line runs from there, and
# its entry script puts the menu entry and the icons into the user's data folder.
#   cmake -DBUILD=... -DDIR=... -DDESKTOP_VALIDATE=... -DAPPSTREAMCLI=... -DREADELF=...
#         -P InstallTest.cmake
set(sizes 16 24 32 48 64 128 256)
foreach(tool DESKTOP_VALIDATE APPSTREAMCLI READELF)
    if(NOT ${tool})
        message(FATAL_ERROR "${tool} is not installed (see build.sh's packages)")
    endif()
endforeach()

# The width and height of a PNG file, from its header.
function(png_size file out)
    file(READ "${file}" header HEX OFFSET 16 LIMIT 8)
    string(SUBSTRING "${header}" 0 8 w)
    string(SUBSTRING "${header}" 8 8 h)
    math(EXPR w "0x${w}")
    math(EXPR h "0x${h}")
    set(${out} "${w}x${h}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${DIR}" "${DIR}-data")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${DIR}" --strip
                OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "install failed")
endif()
set(icons share/icons/hicolor/scalable/apps/talmo.svg)
foreach(size ${sizes})
    list(APPEND icons share/icons/hicolor/${size}x${size}/apps/talmo.png)
endforeach()
foreach(f TALMO talmo-cli README.md TALMO.INI talmo.desktop talmo-desktop-entry.sh
          share/metainfo/org.talmo.talmo.metainfo.xml ${icons} share/man/man1/TALMO.1
          share/man/man1/talmo-cli.1 share/bash-completion/completions/talmo-cli
          share/zsh/site-functions/_talmo-cli)
    if(NOT EXISTS "${DIR}/${f}")
        message(FATAL_ERROR "${f} is not installed")
    endif()
endforeach()
foreach(size ${sizes})
    png_size("${DIR}/share/icons/hicolor/${size}x${size}/apps/talmo.png" drawn)
    if(NOT drawn STREQUAL "${size}x${size}")
        message(FATAL_ERROR "the icon of ${size}x${size} is ${drawn}")
    endif()
endforeach()
foreach(program TALMO talmo-cli)
    execute_process(COMMAND ${READELF} -S "${DIR}/${program}" OUTPUT_VARIABLE sections)
    if(sections MATCHES "\\.symtab" OR sections MATCHES "\\.debug_")
        message(FATAL_ERROR "${program} is installed with its symbols")
    endif()
endforeach()
# The manual pages tell of every command and of the exit statuses, and nothing of the build.
file(READ "${DIR}/share/man/man1/talmo-cli.1" page)
foreach(word list set convert export compose language plan "EXIT STATUS" "ini")
    string(FIND "${page}" "${word}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the manual page of talmo-cli does not tell of ${word}")
    endif()
endforeach()
foreach(program TALMO talmo-cli)
    file(READ "${DIR}/share/man/man1/${program}.1" page)
    string(REPLACE "-" "\\-" build "${BUILD}")
    string(FIND "${page}" "${build}" at)
    if(NOT page MATCHES "\\.SH DESCRIPTION" OR NOT at EQUAL -1)
        message(FATAL_ERROR "the manual page of ${program}:\n${page}")
    endif()
endforeach()
execute_process(COMMAND bash -n "${DIR}/share/bash-completion/completions/talmo-cli"
                ERROR_VARIABLE said RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "the bash completion: ${said}")
endif()

file(READ "${DIR}/TALMO.INI" ini)
if(NOT ini STREQUAL "")
    message(FATAL_ERROR "a new settings file is not empty")
endif()

file(READ "${DIR}/talmo.desktop" entry)
foreach(line "Exec=\"${DIR}/TALMO\"" "TryExec=${DIR}/TALMO" "Icon=talmo")
    string(FIND "${entry}" "\n${line}\n" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the menu entry lacks ${line}:\n${entry}")
    endif()
endforeach()
execute_process(COMMAND ${DESKTOP_VALIDATE} "${DIR}/talmo.desktop" OUTPUT_VARIABLE said
                ERROR_VARIABLE said RESULT_VARIABLE failed)
if(failed OR NOT said STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate: ${said}")
endif()
execute_process(COMMAND ${APPSTREAMCLI} validate --no-net
                        "${DIR}/share/metainfo/org.talmo.talmo.metainfo.xml"
                OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "appstreamcli validate: ${said}")
endif()

# The entry script, as a user runs it from the folder.
execute_process(COMMAND ${CMAKE_COMMAND} -E env "XDG_DATA_HOME=${DIR}-data"
                        sh "${DIR}/talmo-desktop-entry.sh" OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "talmo-desktop-entry.sh failed")
endif()
foreach(f applications/talmo.desktop ${icons})
    string(REPLACE "share/" "" f "${f}")
    if(NOT EXISTS "${DIR}-data/${f}")
        message(FATAL_ERROR "talmo-desktop-entry.sh does not write ${f}")
    endif()
endforeach()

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
file(REMOVE_RECURSE "${DIR}" "${DIR}-data")
