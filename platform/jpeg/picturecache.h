#pragma once

#include "platform/jpeg/picturefile.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <deque>

namespace platform {

// The pictures last shown in stretched controls, each decoded at its shown size. Showing one
// again while its file is unchanged decodes nothing; a file that changed, or another path or
// size, is decoded afresh. The oldest picture makes room for a new one.
class PictureCache
{
public:
    explicit PictureCache(int capacity = 2) : m_capacity(capacity) {}

    // As loadJpegFile(path, shown), with its errors.
    QImage load(const QString &path, QSize shown);

private:
    struct Entry
    {
        QString path;
        QSize shown;
        FileStamp stamp;
        QImage picture;
    };

    int m_capacity;
    std::deque<Entry> m_entries;
};

} // namespace platform
