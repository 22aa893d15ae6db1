#pragma once

#include <functional>

class QWidget;

// Runs act on the modal window that the code under test is about to open, once it is shown and
// the steps it queued on showing have run. act is to close the window. Fails the test when no
// modal window shows within a few rounds of the event loop.
void whenModal(std::function<void(QWidget*)> act);

// Fails the test, and closes the window, should a modal window open in the current test.
class NoModal {
public:
    NoModal();
    ~NoModal();

private:
    struct Guard;
    Guard* guard_;
};
