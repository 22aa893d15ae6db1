#pragma once

#include <QString>

// The program's version: the project version the build was made from ("1.1").
QString programVersion();
