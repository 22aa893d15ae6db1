#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

// JSON written into one buffer that grows only when escapes take more room than was reserved.
// Strings are written as UTF-8 with what JSON asks escaped: quotes, backslash, every control
// character, and a lone surrogate as \uXXXX.
class JsonWriter {
public:
    explicit JsonWriter(qsizetype reserve = 256) : buffer_(reserve, Qt::Uninitialized) {}

    // Bytes as they are: punctuation, names already quoted.
    void raw(QByteArrayView text);
    void number(int n);
    // A string of ASCII text, which reads the same as held bytes and as text.
    void string(QByteArrayView ascii);
    void string(QStringView text);
    // "name": "text"
    void field(QByteArrayView name, QStringView text);

    QByteArray take();

private:
    void room(qsizetype bytes);

    QByteArray buffer_;
    qsizetype size_ = 0;
};
