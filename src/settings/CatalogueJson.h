#pragma once

#include "settings/Settings.h"

#include <QByteArray>

// The catalogue as a JSON document in UTF-8, one plan a line:
//   {"format": 1, "plans": [
//   {"number": 1, "name": "...", "sid": "...", "star": "...", "ils": "...", "fms1": "...", "fms2":
//   "..."}
//   ]}
// Every value is the decoded text, escaped where JSON asks for it (quotes, backslash, control
// characters; a lone surrogate as \uXXXX). Written into one buffer reserved for it.
QByteArray catalogueJson(const PlanCatalogue& plans);
