#pragma once

#include <QObject>
#include <QString>

#include <concepts>
#include <stdexcept>
#include <string>

class QWidget;

// The control of window with that object name and type W, found as a user or a screen reader
// finds it. A control that is not there fails the test (the exception is reported as a failure).
template <class W = QWidget> W* control(const QObject& window, const QString& name) {
    W* found = window.findChild<W*>(name);
    if (!found)
        throw std::runtime_error(window.objectName().toStdString() + " has no control " +
                                 name.toStdString());
    return found;
}

// The same through a pointer to the window (raw or owning).
template <class W = QWidget, class P>
requires requires(const P& p) {
    { *p } -> std::convertible_to<const QObject&>;
}
W* control(const P& window, const QString& name) {
    return control<W>(static_cast<const QObject&>(*window), name);
}
