#include "platform/jpeg/picturecache.h"

#include "platform/jpeg/jpegdecoder.h"

#include <QPromise>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <utility>

namespace platform {

// Shared between the asking thread and the worker lambda, which holds its own shared_ptr, so a job
// dropped by cancel() stays alive until its worker is done.
struct PictureCache::Job
{
    QString path;
    QSize shown;
    FileStamp stamp;
    std::unique_ptr<JpegDecoding> decoding;
    // Set by cancel() or when a prefetched decode is dropped; finish() is given its address and
    // then ends early with a null image.
    std::atomic_bool stop{false};
    // Written by the worker before it finishes the promise, read after.
    QImage picture;
    std::exception_ptr error;
    QPromise<void> promise;
    QFuture<void> future;
};

// Swaps the single process-wide prefetched job with `job` and returns the previous one; passing
// nullptr takes it out of the slot.
std::shared_ptr<PictureCache::Job> PictureCache::exchangePrefetched(std::shared_ptr<Job> job)
{
    // Never destroyed: a worker may still hand its decode over while the process ends.
    static auto *const guard = new std::mutex;
    static auto *const slot = new std::shared_ptr<Job>;
    const std::lock_guard<std::mutex> lock(*guard);
    return std::exchange(*slot, std::move(job));
}

// At least 1, so keep() always retains the entry it was just given.
PictureCache::PictureCache(int capacity) : m_capacity(std::max(capacity, 1))
{
    QObject::connect(&m_watcher, &QFutureWatcherBase::finished, [this] {
        // Only the latest request's result; finishPending() may have shown it already.
        if (m_job && m_job->future.isFinished())
            deliver();
    });
}

PictureCache::~PictureCache()
{
    cancel();
}

// A hit moves to the front, so the back is always the least recently shown. An entry with another
// stamp is dropped, so the caller decodes afresh. The pointer returned is valid only until the
// deque next changes.
const PictureCache::Entry *PictureCache::kept(const QString &path, QSize shown, const FileStamp &stamp)
{
    const auto same = [&](const Entry &e) { return e.path == path && e.shown == shown; };
    const auto found = std::find_if(m_entries.begin(), m_entries.end(), same);
    if (found == m_entries.end())
        return nullptr;
    if (found->stamp != stamp) {
        m_entries.erase(found);
        return nullptr;
    }
    // Copied out first, because erasing invalidates `found`.
    Entry hit = *found;
    m_entries.erase(found);
    m_entries.push_front(hit);
    return &m_entries.front();
}

void PictureCache::keep(Entry entry)
{
    m_entries.push_front(std::move(entry));
    // Trims from the back: with capacity 2, showing A, B, C leaves C, B.
    while (int(m_entries.size()) > m_capacity)
        m_entries.pop_back();
}

QImage PictureCache::load(const QString &path, QSize shown)
{
    // Drops any pending request first, so its result can no longer replace what this call returns.
    cancel();
    PictureFile file(path);
    if (const Entry *hit = kept(path, shown, file.stamp()))
        return hit->picture;
    const QImage picture = decodeJpegFile(file, shown);
    keep(Entry{path, shown, file.stamp(), picture});
    return picture;
}

void PictureCache::request(const QString &path, QSize shown, Shown show, Failed failed)
{
    cancel();
    auto file = std::make_unique<PictureFile>(path);
    const FileStamp stamp = file->stamp();
    if (const Entry *hit = kept(path, shown, stamp)) {
        show(hit->picture);
        return;
    }
    // The slot is emptied in every case; a prefetch for another path, size or file state is told
    // to stop, so its worker ends early.
    if (std::shared_ptr<Job> ahead = exchangePrefetched(nullptr)) {
        if (ahead->path == path && ahead->shown == shown && ahead->stamp == stamp) {
            follow(std::move(ahead), std::move(show), std::move(failed));
            return;
        }
        ahead->stop = true;
    }
    auto decoding = std::make_unique<JpegDecoding>(std::move(file), shown);
    // For example, 200 KB of data decodes here and now, while 300 KB goes to a worker.
    if (decoding->dataBytes() <= jpegBytesDecodedAtOnce) {
        const QImage picture = decoding->finish();
        keep(Entry{path, shown, stamp, picture});
        show(picture);
        return;
    }

    follow(startJob(std::move(decoding), path, shown, stamp), std::move(show), std::move(failed));
}

std::shared_ptr<PictureCache::Job> PictureCache::startJob(std::unique_ptr<JpegDecoding> decoding,
                                                          const QString &path, QSize shown,
                                                          const FileStamp &stamp)
{
    auto job = std::make_shared<Job>();
    job->path = path;
    job->shown = shown;
    job->stamp = stamp;
    job->decoding = std::move(decoding);
    // The promise is started before the worker exists, so the future reads as running until the
    // worker finishes it.
    job->promise.start();
    job->future = job->promise.future();
    QThreadPool::globalInstance()->start([job] {
        try {
            job->picture = job->decoding->finish(&job->stop);
        } catch (...) {
            // The exception is stored rather than let out of the pool thread, and deliver() hands
            // it to `failed`.
            job->error = std::current_exception();
        }
        // Releases the file and libjpeg's memory as soon as the decode ends, even while the Job
        // itself lives on in the prefetch slot.
        job->decoding.reset();
        job->promise.finish();
    });
    return job;
}

void PictureCache::follow(std::shared_ptr<Job> job, Shown show, Failed failed)
{
    m_job = std::move(job);
    m_show = std::move(show);
    m_failed = std::move(failed);
    m_watcher.setFuture(m_job->future);
}

void prefetchPicture(const QString &path, QSize shown)
{
    try {
        auto file = std::make_unique<PictureFile>(path);
        const FileStamp stamp = file->stamp();
        auto decoding = std::make_unique<JpegDecoding>(std::move(file), shown);
        if (std::shared_ptr<PictureCache::Job> old = PictureCache::exchangePrefetched(
                PictureCache::startJob(std::move(decoding), path, shown, stamp)))
            old->stop = true;
    } catch (...) {
        // The request that shows the picture meets the same fault and reports it.
    }
}

// The worker runs on until it sees `stop`; with m_job reset, the watcher's finished signal finds
// nothing to deliver.
void PictureCache::cancel()
{
    if (!m_job)
        return;
    m_job->stop = true;
    m_job.reset();
    m_show = nullptr;
    m_failed = nullptr;
}

void PictureCache::finishPending()
{
    if (!m_job)
        return;
    m_job->future.waitForFinished();
    // On an error m_job stays set, so the watcher's finished signal later calls deliver(), which
    // reports the failure from the event loop.
    if (!m_job->error)
        deliver();
}

void PictureCache::deliver()
{
    // Members are moved out first, so a callback that calls request() again starts from an empty
    // state. They are then set to null, since a moved-from std::function is left in an unspecified
    // state.
    const std::shared_ptr<Job> job = std::move(m_job);
    const Shown show = std::move(m_show);
    const Failed failed = std::move(m_failed);
    m_show = nullptr;
    m_failed = nullptr;
    if (job->error) {
        if (failed)
            failed(job->error);
        return;
    }
    // Kept before it is shown, so a callback that asks for the same picture again finds it.
    keep(Entry{job->path, job->shown, job->stamp, job->picture});
    if (show)
        show(job->picture);
}

} // namespace platform
