/*
 * Checks two mappings with tables of cases: the two ends of a route to the name of a plan, and an
 * import notice to the message the user gets. Each row is turned into the input, mapped and
 * compared.
 */
#include "fms/RouteFormats.h"

#include <gtest/gtest.h>

namespace {

TEST(RouteFormatsTest, APlanNameComesFromTheEndsOfTheRoute) {
    const struct {
        const char* dep;
        const char* des;
        const char* name;
    } cases[] = {
        {"RJTT", "RJCC", "RJTT-RJCC"},
        {" RJTT ", "RJCC", "RJTT-RJCC"},
        {"RJTT", "", "RJTT"},
        {"", "RJCC", "RJCC"},
        {"", "", ""},
    };
    // Blanks around an end are dropped, and the hyphen appears only between two ends that are
    // there: RJTT with an empty destination gives RJTT, not RJTT-.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FmsData d;
        d.DEP = c.dep;
        d.DES = c.des;
        EXPECT_EQ(routePlanName(routeEnds(d)), QString::fromUtf8(c.name));
    }
}

TEST(RouteFormatsTest, EveryNoticeHasItsMessage) {
    const struct {
        ImportNotice notice;
        ImportMessage::Weight weight;
        const char16_t* english;
    } cases[] = {
        {{ImportNotice::CantRead, "p"}, ImportMessage::Problem, u"Can't read p"},
        {{ImportNotice::NotNavOutput, "p"},
         ImportMessage::Refusal,
         u"This file isn't NAV output data."},
        {{ImportNotice::NotAllRead, "p"}, ImportMessage::Note, u"Can't read all data."},
        {{ImportNotice::NotPlan, "p", "why"},
         ImportMessage::Refusal,
         u"p isn't a flight plan that can be read."},
        {{ImportNotice::BrokenPlan, "p", "why"},
         ImportMessage::Refusal,
         u"The flight plan p is broken."},
    };
    for (const auto& c : cases) {
        const ImportMessage m = messageOf(c.notice);
        EXPECT_EQ(m.weight, c.weight);
        // The file name fills its place in the text, if there is one: the BrokenPlan text takes p,
        // the NotAllRead text stays as it is.
        EXPECT_EQ(m.text.in(true, {m.file}), QStringView(c.english));
        EXPECT_EQ(m.detail, c.notice.detail);
    }
}

} // namespace
