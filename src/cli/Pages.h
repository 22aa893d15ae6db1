#pragma once

// The page module (talmo_pages beside the program), opened only by a command that draws.
#include "pages/PageDrawing.h"

#include <QCoreApplication>
#include <QString>

#include <memory>

struct Context;

// The module's file, full path: in the program's folder, never looked for elsewhere.
QString pageModulePath();

// Opens the module at path and replaces app with the application drawing needs; null after
// telling why it could not (app then stays as it was).
// Draws text as a page into a PIX file at withPixExtension(chosenPath), through c.pages(); the
// exit status (Failed when the module could not be opened, or as wrote() tells).
int savePage(Context& c, const QString& text, const QString& chosenPath);

const PageDrawing* openPageModule(const Context& c, const QString& path,
                                  std::unique_ptr<QCoreApplication>& app, int& argc, char** argv);
