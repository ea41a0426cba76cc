#pragma once

#include "platform/files/record.h"

#include <QString>

namespace platform {

// A data file holding one fixed-size record, read and written whole.
namespace SingleRecordFile {

// Fills record from the file's first record.size() bytes; a shorter file gives code 100.
void read(const QString &path, Record &record);
// The same from bytes already read from path (named in the error).
void readBytes(const QByteArray &data, const QString &path, Record &record);
Record read(const QString &path, int size);
void write(const QString &path, const Record &record);

} // namespace SingleRecordFile
} // namespace platform
