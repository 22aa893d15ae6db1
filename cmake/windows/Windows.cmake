# Windows: the programs' resources, and, when cross-built on Linux, Wine as the emulator that runs
# the built programs and tests (CMAKE_CROSSCOMPILING_EMULATOR, set before the targets).

set(TALMO_WINDOWS_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})

# talmo_mingw_runtime(VAR): the MinGW runtime DLLs the programs and Qt need, with their paths.
function(talmo_mingw_runtime var)
    set(files "")
    foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                        OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(NOT IS_ABSOLUTE "${found}")
            message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not have ${dll}")
        endif()
        list(APPEND files ${found})
    endforeach()
    set(${var} ${files} PARENT_SCOPE)
endfunction()

# talmo_windows_emulator(): Wine in a prefix of the build's own, with Qt and the MinGW runtime on
# the path.
macro(talmo_windows_emulator)
    find_program(TALMO_WINE wine REQUIRED)
    set(TALMO_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine)
    set(dirs "")
    get_filename_component(qt_bin "${Qt6_DIR}/../../../bin" ABSOLUTE)
    list(APPEND dirs ${qt_bin})
    talmo_mingw_runtime(runtime)
    foreach(dll ${runtime})
        get_filename_component(dir "${dll}" DIRECTORY)
        list(APPEND dirs ${dir})
    endforeach()
    list(REMOVE_DUPLICATES dirs)
    set(TALMO_WINE_PATH "")
    foreach(dir ${dirs})
        string(REPLACE "/" "\\" dir "Z:${dir}")
        string(APPEND TALMO_WINE_PATH "${dir};")
    endforeach()
    find_path(TALMO_WINE_FONTDIR ipag.ttf PATHS /usr/share/fonts/opentype/ipafont-gothic
              NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    string(REPLACE "/" "\\" TALMO_WINE_FONTDIR "Z:${TALMO_WINE_FONTDIR}")
    configure_file(${TALMO_WINDOWS_CMAKE_DIR}/wine-run.sh.in ${CMAKE_BINARY_DIR}/wine-run @ONLY
                   FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                    WORLD_READ WORLD_EXECUTE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
endmacro()

# talmo_windows_resources(TARGET DESCRIPTION_EN DESCRIPTION_JA FILE): the icon and the version of
# a program.
function(talmo_windows_resources target description_en description_ja file)
    set(TALMO_RC_DESCRIPTION_EN "${description_en}")
    set(TALMO_RC_DESCRIPTION_JA "${description_ja}")
    set(TALMO_RC_FILE "${file}")
    set(TALMO_RC_ICON "${CMAKE_BINARY_DIR}/share/talmo.ico")
    set(rc ${CMAKE_BINARY_DIR}/windows/${target}.rc)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/talmo.rc.in ${rc} @ONLY)
    target_sources(${target} PRIVATE ${rc})
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${CMAKE_BINARY_DIR}/share/talmo.ico)
    add_dependencies(${target} icon)
endfunction()

# talmo_windows_package(): what the installed folder holds on Windows beside the two programs:
# the Qt libraries and plugins they use, Qt's Japanese texts, the MinGW runtime, and a qt.conf
# that makes Qt look for all of it in the folder.
function(talmo_windows_package)
    install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
            DESTINATION .)
    install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
    install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)
    talmo_mingw_runtime(runtime)
    install(FILES ${runtime} DESTINATION .)
    find_file(TALMO_QTBASE_JA qtbase_ja.qm PATHS /usr/share/qt6/translations
              NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    install(FILES ${TALMO_QTBASE_JA} DESTINATION translations)
    file(WRITE ${CMAKE_BINARY_DIR}/windows/qt.conf
         "[Paths]\nPrefix = .\nPlugins = .\nTranslations = translations\n")
    install(FILES ${CMAKE_BINARY_DIR}/windows/qt.conf DESTINATION .)
    # The libraries without their symbols too (CPack strips only the programs).
    install(CODE "
        file(GLOB_RECURSE dlls \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.dll\")
        foreach(dll \${dlls})
            execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \"\${dll}\"
                            RESULT_VARIABLE failed)
            if(failed)
                message(FATAL_ERROR \"can't strip \${dll}\")
            endif()
        endforeach()
    ")
endfunction()
