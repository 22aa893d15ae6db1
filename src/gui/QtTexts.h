#pragma once

#include <QTranslator>

// Qt's own texts (message box buttons, file dialogs) in the program's language: Japanese from
// Qt's translations, English as Qt is of itself, whatever the system's locale.
class QtTexts {
public:
    QtTexts() = default;
    ~QtTexts();
    QtTexts(const QtTexts&) = delete;
    QtTexts& operator=(const QtTexts&) = delete;

    void follow(bool english);

private:
    QTranslator translator_;
    bool installed_ = false;
};
