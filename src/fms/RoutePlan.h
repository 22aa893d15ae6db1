#pragma once

// A new plan made from a route (its name proposed by routePlanName): the text of its two FMS
// pages and the names under which those pages go into the picture store.
#include "core/Encoding.h"
#include "fms/PageText.h"
#include "settings/Settings.h"

#include <QString>

// Pages 1 and 2 as the composer draws them from FMS DATA holding the route, with the plan's name
// as FLPN (cut to its field).
struct RoutePages {
    QString page1, page2;
};
RoutePages routePages(FmsData route, const QString& planName);

// The picture store's file name of page 1 or 2 of a plan of that name, "NAME_fms1.pix": each
// character a file name cannot hold on any system becomes "_", and the name is cut so that the
// whole fits the settings file's 79 bytes in codec's encoding, never inside a character.
QString routePictureName(const QString& planName, int page, TextCodec& codec);
