#pragma once

#include "cli/Cli.h"
#include "fms/PageText.h"

struct RouteFormat;

// A route file read, its notices told. usable: its fields are read, status then Done, or Failed
// after a problem that leaves them read (nav.ini); otherwise status is the exit status after
// telling why the route cannot be used.
struct RouteRead {
    int status = Done;
    bool usable = false;
    FmsData fields;
    const RouteFormat* format = nullptr;
};
RouteRead readRoute(const Context& c, const QString& path);
