#include <QCoreApplication>
#include <gtest/gtest.h>

// main of the tests of code that needs no window.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
