# The installed folder runs as it is: the program and the command line side by side with their
# settings file, the README (README.txt on Windows), TALMO's licence and the notice of others'
# code, and on Linux a menu entry that points into the folder, the icons as a hicolor theme holds
# them, the AppStream description and its screenshots under share/.
#   cmake --install build --prefix DIR [--strip]
install(TARGETS TALMO talmo-cli RUNTIME DESTINATION .)
install(TARGETS talmo_pages_module LIBRARY DESTINATION .)
if(WIN32)
    # The README for Windows users: Notepad's line ends, and UTF-8 with the byte-order mark that
    # the source keeps.
    set(readme ${PROJECT_SOURCE_DIR}/packaging/windows/README.txt)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${readme})
    file(READ ${readme} text)
    string(CONFIGURE "${text}" text @ONLY)
    string(REPLACE "\r\n" "\n" text "${text}")
    string(REPLACE "\n" "\r\n" text "${text}")
    file(WRITE ${CMAKE_BINARY_DIR}/windows/README.txt "${text}")
    install(FILES ${CMAKE_BINARY_DIR}/windows/README.txt DESTINATION .)
else()
    install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION .)
endif()
# A settings file of a new installation is empty; one that is there is the user's and stays.
install(CODE [[
    set(ini "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/TALMO.INI")
    if(NOT EXISTS "${ini}")
        file(WRITE "${ini}" "")
        message(STATUS "Installing: ${ini} (empty)")
    endif()
]])

if(UNIX AND NOT APPLE)
    install(DIRECTORY ${CMAKE_BINARY_DIR}/share/icons DESTINATION share)
    install(DIRECTORY ${CMAKE_BINARY_DIR}/share/talmo DESTINATION share)
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/org.talmo.talmo.metainfo.xml
            DESTINATION share/metainfo)
    install(PROGRAMS ${PROJECT_SOURCE_DIR}/packaging/talmo-desktop-entry.sh DESTINATION .)

    # The manual pages, made from the programs' --help and --version (talmo-cli's with each
    # command's --help), and the completions of the command line.
    find_program(HELP2MAN help2man REQUIRED)
    set(man ${CMAKE_BINARY_DIR}/share/man/man1)
    set(commands ${CMAKE_BINARY_DIR}/man/talmo-cli-commands.h2m)
    set(commands_script ${PROJECT_SOURCE_DIR}/packaging/man/Commands.cmake)
    add_custom_command(OUTPUT ${commands}
        COMMAND ${CMAKE_COMMAND} -DCLI=$<TARGET_FILE:talmo-cli> -DOUT=${commands}
                -P ${commands_script}
        DEPENDS talmo-cli ${commands_script}
        COMMENT "Reading the options of every command of talmo-cli"
        VERBATIM)
    set(pages)
    foreach(program TALMO talmo-cli)
        set(page ${man}/${program}.1)
        set(extra ${PROJECT_SOURCE_DIR}/packaging/man/${program}.h2m)
        set(includes --include=${extra})
        set(depends ${program} ${extra})
        if(program STREQUAL "talmo-cli")
            list(APPEND includes --include=${commands})
            list(APPEND depends ${commands})
        endif()
        add_custom_command(OUTPUT ${page}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${man}
            COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                    ${HELP2MAN} --no-info ${includes} --output=${page}
                    $<TARGET_FILE:${program}>
            # The folder of the build is no part of the page.
            COMMAND sed -i "/^This copy reads /d" ${page}
            DEPENDS ${depends}
            COMMENT "Writing the manual page of ${program}"
            VERBATIM)
        list(APPEND pages ${page})
    endforeach()
    add_custom_target(man ALL DEPENDS ${pages})
    install(FILES ${pages} DESTINATION share/man/man1)
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/completions/talmo-cli.bash
            DESTINATION share/bash-completion/completions RENAME talmo-cli)
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/completions/_talmo-cli
            DESTINATION share/zsh/site-functions)
    # The menu entry of the folder where it was installed. A package is unpacked elsewhere than
    # where CPack staged it: such a folder makes its own with talmo-desktop-entry.sh.
    install(CODE [[
        set(dir "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
        if(NOT dir MATCHES "/_CPack_Packages/")
            execute_process(COMMAND sh "${dir}/talmo-desktop-entry.sh" "${dir}/talmo.desktop"
                            OUTPUT_QUIET RESULT_VARIABLE failed)
            if(failed)
                message(FATAL_ERROR "can't write ${dir}/talmo.desktop")
            endif()
        endif()
    ]])
endif()

if(WIN32)
    talmo_windows_package()
endif()

# TALMO's licence, and the notice of others' code that the folder ships or its programs link,
# made from what the build used.
set(notice_options -DSOURCE=${PROJECT_SOURCE_DIR} -DVERSION=${PROJECT_VERSION}
    -DSYSTEM=${CMAKE_SYSTEM_NAME})
if(WIN32)
    # Debian's sources, unpacked beside the libraries built from them.
    if(NOT TALMO_WINDOWS_SOURCES)
        list(GET TALMO_WINDOWS_PREFIXES 0 first)
        get_filename_component(TALMO_WINDOWS_SOURCES "${first}/../src" ABSOLUTE)
    endif()
    get_filename_component(qt_prefix "${Qt6_DIR}/../../.." ABSOLUTE)
    talmo_mingw_runtime(runtime)
    list(JOIN runtime "|" runtime)
    list(APPEND notice_options -DSOURCES=${TALMO_WINDOWS_SOURCES} -DQT_PREFIX=${qt_prefix}
         "-DMINGW_DLLS=${runtime}")
else()
    find_program(TALMO_READELF NAMES readelf REQUIRED)
    list(APPEND notice_options -DREADELF=${TALMO_READELF})
endif()
install(CODE "
    execute_process(COMMAND \"${CMAKE_COMMAND}\"
                            \"-DDIR=\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\" ${notice_options}
                            -P \"${PROJECT_SOURCE_DIR}/packaging/Notice.cmake\"
                    RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR \"can't write the notices\")
    endif()
")

set(CPACK_PACKAGE_NAME TALMO)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "The ND page tool: flight plans and their ND pictures")
set(CPACK_PACKAGE_FILE_NAME "TALMO-${PROJECT_VERSION}-${CMAKE_SYSTEM_NAME}")
if(WIN32)
    set(CPACK_GENERATOR ZIP)
else()
    set(CPACK_GENERATOR TGZ)
endif()
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
