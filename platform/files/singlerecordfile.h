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
// As read, into the record's own bytes: a large record is not held twice. A shorter file gives
// code 100 as well, but leaves in the record what there was of it.
void readInPlace(const QString &path, Record &record);
void write(const QString &path, const Record &record);

} // namespace SingleRecordFile
} // namespace platform
