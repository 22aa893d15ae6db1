# The installed folder runs as it is: the program and the command line side by side with their
# settings file, the README, and on Linux a menu entry and the icon that point into the folder.
#   cmake --install build --prefix DIR
install(TARGETS TALMO talmo-cli RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION .)
# A settings file of a new installation is empty; one that is there is the user's and stays.
install(CODE [[
    set(ini "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/TALMO.INI")
    if(NOT EXISTS "${ini}")
        file(WRITE "${ini}" "")
        message(STATUS "Installing: ${ini} (empty)")
    endif()
]])

if(UNIX AND NOT APPLE)
    install(FILES ${CMAKE_BINARY_DIR}/talmo.png ${CMAKE_BINARY_DIR}/talmo.svg DESTINATION .)
    install(PROGRAMS ${PROJECT_SOURCE_DIR}/packaging/talmo-desktop-entry.sh DESTINATION .)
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
    set(CPACK_STRIP_FILES ON)
endif()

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
include(CPack)
