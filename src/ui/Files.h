#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// True when path names an ordinary file (not a folder, a FIFO or a device).
bool isOrdinaryFile(const QString& path);

// True when path names an existing folder.
bool isFolder(const QString& path);

// Reads at most maxBytes of an ordinary file; nullopt when it cannot be opened or read.
std::optional<QByteArray> readFileBytes(const QString& path, qint64 maxBytes = -1);

// Writes bytes beside path and moves them over it, so that path holds either its old content or
// all of the new. False when anything failed; path is then as it was.
bool writeFileWhole(const QString& path, QByteArrayView bytes);

// Copies source over target the same way: target holds its old content or all of source.
bool copyFileWhole(const QString& source, const QString& target);
