#pragma once

#include <functional>

class QWidget;

// Runs act once, after w has first been shown by the program (not on shows that the window
// system reports), queued behind the showing so that any message it tells stands over w. This is
// a window's first activation; the later ones, on the return from its own dialogs, the window
// runs itself.
void onFirstShow(QWidget* w, std::function<void()> act);
