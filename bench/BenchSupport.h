#pragma once

#include "app/Settings.h"
#include "ui/Prompter.h"

#include <QList>

// Answers every message with OK and counts them: a benchmark that shows one is broken.
class CountingPrompter : public Prompter {
public:
    Answer message(QWidget*, const QString&, int) override {
        ++count;
        return Answer::Ok;
    }
    int count = 0;
};

// count plans named in Japanese or in ASCII; plan n's pictures are "sid<n>.pix" and so on, n
// from 1.
QList<FlightPlanEntry> manyPlans(int count, bool japanese);
