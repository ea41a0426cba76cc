/*
 * Reads and writes a file holding one fixed-size record. The read forms go through readBytes or
 * readFileStart and throw ReadBeyondEnd when the file is shorter than the record; write replaces
 * the whole file through writeWholeFile.
 */
#include "platform/files/singlerecordfile.h"

#include "platform/files/ioerror.h"
#include "platform/files/safefile.h"

#include <algorithm>

namespace platform {
namespace SingleRecordFile {

void read(const QString &path, Record &record)
{
    // Reads at most record.size() bytes; whatever a longer file holds beyond them is ignored.
    readBytes(readWholeFile(path, record.size()), path, record);
}

void readBytes(const QByteArray &data, const QString &path, Record &record)
{
    if (data.size() < record.size())
        throw IoError(IoError::ReadBeyondEnd, IoError::Operation::Read, path);
    // Into the record's own bytes: a large record is not held twice.
    std::copy_n(data.constData(), record.size(), record.bytes().data());
}

void readInPlace(const QString &path, Record &record)
{
    if (readFileStart(path, record.bytes().data(), record.size()) < record.size())
        throw IoError(IoError::ReadBeyondEnd, IoError::Operation::Read, path);
}

Record read(const QString &path, int size)
{
    Record record(size);
    read(path, record);
    return record;
}

void write(const QString &path, const Record &record)
{
    writeWholeFile(path, record.bytes());
}

} // namespace SingleRecordFile
} // namespace platform
