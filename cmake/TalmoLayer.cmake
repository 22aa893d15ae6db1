# talmo_layer(NAME SOURCES ... LINKS ...): the library talmo_NAME of the folder src/NAME.
#
# Every layer's headers are included from src/ as "NAME/File.h". Which layer may include which is
# the table tests/layers/layers.rules, which the test layers.rules checks.
function(talmo_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 L "" "" "SOURCES;LINKS")
    add_library(talmo_${name} STATIC ${L_SOURCES})
    target_include_directories(talmo_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(talmo_${name} PUBLIC ${L_LINKS})
    if("Qt6::Widgets" IN_LIST L_LINKS)
        talmo_precompile(talmo_${name} WIDGETS)
    else()
        talmo_precompile(talmo_${name})
    endif()
endfunction()

# Qt's headers that most files include, compiled once a target: parsing them is most of the time
# of compiling a small file. QtCore's for every target, QtWidgets' where the target uses them,
# GoogleTest's for the tests.
set(TALMO_PCH_CORE <QByteArray> <QDir> <QFile> <QFileInfo> <QList> <QString> <QStringList>)
set(TALMO_PCH_WIDGETS <QDialog> <QImage> <QLabel> <QLineEdit> <QPainter> <QPushButton> <QWidget>)
set(TALMO_PCH_TESTS <gtest/gtest.h>)

# talmo_precompile(TARGET [WIDGETS] [TESTS]): precompiles those headers for TARGET.
function(talmo_precompile target)
    if(NOT TALMO_PCH)
        return()
    endif()
    set(headers ${TALMO_PCH_CORE})
    foreach(set ${ARGN})
        list(APPEND headers ${TALMO_PCH_${set}})
    endforeach()
    target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
