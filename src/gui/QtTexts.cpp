/*
 * Installs or removes Qt's Japanese translator on the application; installed_ records whether it
 * has to be taken off again before a reload or at destruction.
 */
#include "gui/QtTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>

QtTexts::~QtTexts() {
    if (installed_)
        QCoreApplication::removeTranslator(&translator_);
}

void QtTexts::follow(bool english) {
    if (installed_) {
        QCoreApplication::removeTranslator(&translator_);
        installed_ = false;
    }
    if (!english && translator_.load(QStringLiteral("qtbase_ja"),
                                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installed_ = QCoreApplication::installTranslator(&translator_);
}
