#pragma once

#include <QWidget>

#include <functional>

// Acts on a modal window from within its own event loop: polls the active modal window and
// hands it to act until act says it has dealt with it. When none comes within a few seconds the
// test fails and the modal window, if any, is closed so that the test does not hang.
void whenModal(std::function<bool(QWidget*)> act);

// The same for the next modal window of type W.
template <class W> void whenModal(std::function<void(W*)> act) {
    whenModal([act = std::move(act)](QWidget* w) {
        auto* typed = qobject_cast<W*>(w);
        if (!typed)
            return false;
        act(typed);
        return true;
    });
}

// Processes events until done() or about five seconds passed; the result is done().
bool waitFor(const std::function<bool()>& done);
