#pragma once

#include <QWidget>

#include <functional>

// Runs act on the modal window that the code under test is about to open, once it is shown and
// the steps it queued on showing have run; act is to close the window. When none comes within a
// few seconds the test fails and the modal window, if any, is closed so that the test does not
// hang.
void whenModal(std::function<void(QWidget*)> act);

// The same for the next modal window of type W (a message box over a file dialog, say).
void whenModalMatching(std::function<bool(QWidget*)> accept, std::function<void(QWidget*)> act);
template <class W> void whenModal(std::function<void(W*)> act) {
    whenModalMatching([](QWidget* w) { return qobject_cast<W*>(w) != nullptr; },
                      [act = std::move(act)](QWidget* w) { act(qobject_cast<W*>(w)); });
}

// Runs trigger, which opens a modal window, and act on that window as whenModal does; fails when
// none came.
void onModal(const std::function<void()>& trigger, const std::function<void(QWidget*)>& act);

// Processes events until done() or about five seconds passed; the result is done().
bool waitFor(const std::function<bool()>& done);

// Fails the test, and closes the window, should a modal window open in the current test.
class NoModal {
public:
    NoModal();
    ~NoModal();
    NoModal(const NoModal&) = delete;
    NoModal& operator=(const NoModal&) = delete;

private:
    struct Guard;
    Guard* guard_;
};
