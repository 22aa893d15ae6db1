// The floor of a command line on QtCore: the application made, one line printed.
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::puts("core_hello 1");
    return 0;
}
