#pragma once

#include "settings/Settings.h"

class TalmoApp;
struct TestInstall;

// COMMON values naming the folders of install, with that language.
Settings settingsOf(const TestInstall& install, const QString& language = {});

// Writes the settings file of app from the COMMON values of settings and the plans, then reads it
// in and builds the palette, as start-up does; the language is left as read.
void loadApp(TalmoApp& app, const Settings& settings, const QList<FlightPlanEntry>& plans = {});
