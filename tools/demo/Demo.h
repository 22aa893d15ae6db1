#pragma once

#include <QString>

// Makes a demo installation in folder: a panel folder, a picture store of drawn PIX pictures,
// and a TALMO.INI whose catalogue uses them (one plan names a picture that is missing). Does
// nothing when folder already holds a TALMO.INI. False, with error set, when a file could not be
// written.
bool makeDemoInstallation(const QString& folder, QString* error);
