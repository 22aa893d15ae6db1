#pragma once

#include <QObject>

// The end of the program, asked for where it is decided (a settings file that cannot be read, the
// main window closing): every window closes without its own closing steps. main ends the event
// loop on exitRequested; a test sees it happen instead of the process disappearing.
class ProgramExit : public QObject {
    Q_OBJECT
public:
    void endProgram(int status) { emit exitRequested(status); }

signals:
    void exitRequested(int status);
};
