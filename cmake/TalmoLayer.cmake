# talmo_layer(NAME SOURCES ... LINKS ...): the library talmo_NAME of the folder src/NAME.
#
# Every layer's headers are included from src/ as "NAME/File.h". Which layer may include which is
# the table tests/layers/layers.rules, which the test layers.rules checks.
function(talmo_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 L "" "" "SOURCES;LINKS")
    add_library(talmo_${name} STATIC ${L_SOURCES})
    target_include_directories(talmo_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(talmo_${name} PUBLIC ${L_LINKS})
endfunction()
