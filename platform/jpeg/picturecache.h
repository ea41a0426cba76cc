#pragma once

#include "platform/jpeg/picturefile.h"

#include <QFutureWatcher>
#include <QImage>
#include <QSize>
#include <QString>
#include <deque>
#include <exception>
#include <functional>
#include <memory>

namespace platform {

class JpegDecoding;

// A picture with more compressed data than this is decoded off the caller's thread by
// PictureCache::request(); a smaller one decodes in a few milliseconds where it is asked for.
constexpr qint64 jpegBytesDecodedAtOnce = 256 * 1024;

// The pictures last shown in one stretched control, each decoded at its shown size. Showing
// one again while its file is unchanged decodes nothing; a file that changed, or another path
// or size, is decoded afresh. The oldest picture makes room for a new one.
class PictureCache
{
public:
    using Shown = std::function<void(const QImage &)>;
    using Failed = std::function<void(std::exception_ptr)>;

    explicit PictureCache(int capacity = 2);
    ~PictureCache();
    PictureCache(const PictureCache &) = delete;
    PictureCache &operator=(const PictureCache &) = delete;

    // As loadJpegFile(path, shown), with its errors. Drops a pending request: the control
    // shows what it was last asked to.
    QImage load(const QString &path, QSize shown);

    // The same for a control that need not wait for a large picture. What is wrong before the
    // picture data (no such file, no regular file, no JPEG, too large) is thrown here. A kept
    // picture, or one with little data, goes to `shown` before this returns; otherwise the
    // data is decoded on a worker thread and `shown` or `failed` (a damage in the data) is
    // called from this thread's event loop. A later load() or request(), cancel() or the
    // cache's end drops a pending request: neither is called then.
    void request(const QString &path, QSize shown, Shown show, Failed failed);
    bool pending() const { return bool(m_job); }
    void cancel();
    // Waits for the pending decode and shows its picture now; a failure is still reported
    // from the event loop.
    void finishPending();

private:
    struct Entry
    {
        QString path;
        QSize shown;
        FileStamp stamp;
        QImage picture;
    };
    struct Job;
    friend void prefetchPicture(const QString &path, QSize shown);
    static std::shared_ptr<Job> startJob(std::unique_ptr<JpegDecoding> decoding, const QString &path,
                                         QSize shown, const FileStamp &stamp);
    void follow(std::shared_ptr<Job> job, Shown show, Failed failed);
    // The decode prefetchPicture() started, until a request takes it over or drops it.
    static std::shared_ptr<Job> exchangePrefetched(std::shared_ptr<Job> job);

    const Entry *kept(const QString &path, QSize shown, const FileStamp &stamp);
    void keep(Entry entry);
    void deliver();

    int m_capacity;
    std::deque<Entry> m_entries;
    std::shared_ptr<Job> m_job;
    Shown m_show;
    Failed m_failed;
    QFutureWatcher<void> m_watcher;
};

// Starts decoding the picture at `path` for a control of `shown` size on a worker thread, so
// that a program can begin the decode of what its first window shows before the toolkit has
// started; it may be called from any thread. The next request() of any cache for the same file, unchanged, and size takes that
// decode over; any other request drops it. Whatever is wrong with the file is left to that
// request: here it only means no decode starts.
void prefetchPicture(const QString &path, QSize shown);

} // namespace platform
