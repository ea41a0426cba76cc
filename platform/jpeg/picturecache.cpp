#include "platform/jpeg/picturecache.h"

#include "platform/jpeg/jpegdecoder.h"

#include <algorithm>

namespace platform {

QImage PictureCache::load(const QString &path, QSize shown)
{
    PictureFile file(path);
    const auto same = [&](const Entry &e) { return e.path == path && e.shown == shown; };
    const auto found = std::find_if(m_entries.begin(), m_entries.end(), same);
    if (found != m_entries.end()) {
        if (found->stamp == file.stamp()) {
            Entry hit = *found;
            m_entries.erase(found);
            m_entries.push_front(hit);
            return hit.picture;
        }
        m_entries.erase(found);
    }

    const QImage picture = decodeJpegFile(file, shown);
    m_entries.push_front(Entry{path, shown, file.stamp(), picture});
    while (int(m_entries.size()) > std::max(m_capacity, 1))
        m_entries.pop_back();
    return picture;
}

} // namespace platform
