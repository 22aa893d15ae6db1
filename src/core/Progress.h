#pragma once

// How a long operation shows its progress: it adds to the value as it goes, row by row, and sets
// it back to 0 when it ends. A window's progress bar is one; a test records the steps.
class Progress {
public:
    virtual ~Progress() = default;

    virtual int Value() const = 0;
    virtual void setValue(int value) = 0;
};

// A progress that nobody sees: it only keeps its value.
class KeptProgress : public Progress {
public:
    int Value() const override { return value_; }
    void setValue(int value) override { value_ = value; }

private:
    int value_ = 0;
};
