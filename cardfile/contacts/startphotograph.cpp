/*
 * Starts decoding, on a worker thread, the photograph start-up shows first. A private store reads
 * the current directory's files, selects item 0 and prefetches that contact's photograph, if any.
 */
#include "cardfile/contacts/startphotograph.h"

#include "cardfile/contacts/contactstore.h"
#include "platform/files/paths.h"
#include "platform/jpeg/picturecache.h"

#include <QThreadPool>

namespace cardfile {

void prefetchStartPhotograph(QSize shown)
{
    const QString folder = platform::currentDirectory();
    // The folder is read on the calling thread and copied into the task.
    QThreadPool::globalInstance()->start([folder, shown] {
        try {
            ContactStore store;
            store.setDataDirectory(folder);
            store.load();
            store.select(0);
            const QString photo = store.shownPhotograph();
            if (!photo.isEmpty())
                platform::prefetchPicture(photo, shown);
        } catch (...) {
            // Start-up meets the same fault in the same files and reports it.
        }
    });
}

} // namespace cardfile
