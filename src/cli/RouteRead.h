#pragma once

#include "cli/Cli.h"
#include "fms/PageText.h"

// A route read for a new plan: Done with its fields (notices told), or the exit status after
// telling why it cannot be used.
struct RouteRead {
    int status = Done;
    FmsData fields;
};
RouteRead readRoute(const Context& c, const QString& path);
