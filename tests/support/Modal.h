#pragma once

#include <functional>

class QWidget;

// Runs act on the next modal window once it is shown (from within its event loop). A modal
// window that never shows fails the test.
void whenModal(std::function<void(QWidget*)> act);
