#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>

// How a long operation shows its progress: it adds to the value as it goes, row by row, and sets
// it back to 0 when it ends. A window's progress bar is one; a test records the steps.
class Progress {
public:
    virtual ~Progress() = default;

    virtual int Value() const = 0;
    virtual void setValue(int value) = 0;
};

// Adds by to progress's value, held within the range of int. False when the value did not grow,
// as when a bar already stands at its maximum.
inline bool advanceProgress(Progress& progress, std::int64_t by) {
    const int before = progress.Value();
    progress.setValue(int(std::clamp<std::int64_t>(std::int64_t(before) + by, INT_MIN, INT_MAX)));
    return progress.Value() > before;
}

// A progress that nobody sees: it only keeps its value.
class KeptProgress : public Progress {
public:
    int Value() const override { return value_; }
    void setValue(int value) override { value_ = value; }

private:
    int value_ = 0;
};
