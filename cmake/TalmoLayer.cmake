# talmo_layer(NAME SOURCES ... LINKS ...): the library talmo_NAME of the folder src/NAME.
#
# Its headers are included as "NAME/File.h". Each layer gets an include root of its own in the
# build tree that holds only a link to its own folder, so a layer sees the headers of itself and
# of the layers it links, and an include in the wrong direction does not compile.
function(talmo_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 L "" "" "SOURCES;LINKS")
    add_library(talmo_${name} STATIC ${L_SOURCES})
    set(root ${CMAKE_BINARY_DIR}/layers/${name})
    file(MAKE_DIRECTORY ${root})
    if(NOT EXISTS ${root}/${name})
        file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${name} RESULT linked SYMBOLIC)
    else()
        set(linked 0)
    endif()
    if(linked STREQUAL "0")
        target_include_directories(talmo_${name} PUBLIC ${root})
    else()
        # Without symbolic links (Windows without the right to make them) the layers still build;
        # only the check of the include direction is lost.
        message(WARNING "talmo_${name}: no symbolic link (${linked}); include direction unchecked")
        target_include_directories(talmo_${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/..)
    endif()
    target_link_libraries(talmo_${name} PUBLIC ${L_LINKS})
endfunction()
