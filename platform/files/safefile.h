#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace platform {

// Reads a whole file, or its first `limit` bytes; the run-time I/O error when it cannot be
// opened or read.
QByteArray readWholeFile(const QString &path, qsizetype limit = -1);
// Reads the file's first `size` bytes into buffer, or all it has when it is shorter; the count
// read. Errors as readWholeFile.
qsizetype readFileStart(const QString &path, char *buffer, qsizetype size);

// Replaces path with bytes: temporary file in the same folder, flushed to disk, renamed over
// the old one. A failure leaves the old contents whole; a read-only file or folder gives 5.
// A write that succeeds also removes the temporary files of path that writes killed over a
// minute ago left behind; those of writes still running stay.
void writeWholeFile(const QString &path, const QByteArray &bytes);

// Test seam: called after the temporary file is complete and before the rename. Throwing
// from it stands for a write interrupted at that point.
using BeforeReplaceHook = std::function<void(const QString &temporaryPath)>;
void setBeforeReplaceHook(BeforeReplaceHook hook);

} // namespace platform
