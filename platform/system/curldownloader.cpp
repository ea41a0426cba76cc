#include "platform/system/curldownloader.h"

#include <QSaveFile>
#include <QUrl>

#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <dlfcn.h>
#include <memory>

namespace platform {
namespace {

// libcurl and the twenty libraries it pulls in are loaded at the first download, not at every
// program start: most runs never download anything.
struct CurlApi {
    CURLcode (*globalInit)(long) = nullptr;
    CURL *(*easyInit)() = nullptr;
    CURLcode (*setopt)(CURL *, CURLoption, ...) = nullptr;
    CURLcode (*perform)(CURL *) = nullptr;
    CURLcode (*getinfo)(CURL *, CURLINFO, ...) = nullptr;
    void (*cleanup)(CURL *) = nullptr;

    bool loaded() const { return globalInit && easyInit && setopt && perform && getinfo && cleanup; }
};

const CurlApi &curl()
{
    static const CurlApi api = [] {
        CurlApi a;
        void *lib = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!lib)
            return a;
        a.globalInit = reinterpret_cast<decltype(a.globalInit)>(::dlsym(lib, "curl_global_init"));
        a.easyInit = reinterpret_cast<decltype(a.easyInit)>(::dlsym(lib, "curl_easy_init"));
        a.setopt = reinterpret_cast<decltype(a.setopt)>(::dlsym(lib, "curl_easy_setopt"));
        a.perform = reinterpret_cast<decltype(a.perform)>(::dlsym(lib, "curl_easy_perform"));
        a.getinfo = reinterpret_cast<decltype(a.getinfo)>(::dlsym(lib, "curl_easy_getinfo"));
        a.cleanup = reinterpret_cast<decltype(a.cleanup)>(::dlsym(lib, "curl_easy_cleanup"));
        if (a.loaded())
            a.globalInit(CURL_GLOBAL_DEFAULT);
        return a;
    }();
    return api;
}

struct Sink
{
    QSaveFile *file;
    qint64 maxBytes;
    qint64 written = 0;
};

size_t writeToFile(char *data, size_t size, size_t count, void *userData)
{
    auto *sink = static_cast<Sink *>(userData);
    const qint64 bytes = qint64(size * count);
    // A short count makes curl stop the transfer with CURLE_WRITE_ERROR.
    if (sink->written + bytes > sink->maxBytes)
        return 0;
    sink->written += bytes;
    return sink->file->write(data, bytes) == bytes ? size * count : 0;
}

struct CurlDeleter
{
    void operator()(CURL *handle) const { curl().cleanup(handle); }
};

} // namespace

bool CurlDownloader::download(const QString &url, const QString &path, qint64 maxBytes, QDeadlineTimer deadline)
{
    const QUrl parsed(url, QUrl::TolerantMode);
    const QString scheme = parsed.scheme().toLower();
    if (!parsed.isValid() || parsed.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    const QByteArray encodedUrl = parsed.toEncoded();
    if (maxBytes < 0)
        return false;
    qint64 timeoutMs = m_limits.totalTimeoutMs;
    if (!deadline.isForever()) {
        // curl reads a timeout of 0 as none at all, so a deadline already passed fails here.
        const qint64 left = deadline.remainingTime();
        if (left <= 0)
            return false;
        timeoutMs = qMin(timeoutMs, left);
    }

    const CurlApi &api = curl();
    if (!api.loaded())
        return false;
    std::unique_ptr<CURL, CurlDeleter> handle(api.easyInit());
    if (!handle)
        return false;

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;

    CURL *h = handle.get();
    api.setopt(h, CURLOPT_URL, encodedUrl.constData());
#if LIBCURL_VERSION_NUM >= 0x075500
    api.setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    api.setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    api.setopt(h, CURLOPT_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    api.setopt(h, CURLOPT_REDIR_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    api.setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    api.setopt(h, CURLOPT_MAXREDIRS, long(m_limits.maxRedirects));
    api.setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(m_limits.connectTimeoutMs));
    // The whole transfer: resolving, connecting, headers, body, every redirect followed.
    api.setopt(h, CURLOPT_TIMEOUT_MS, long(timeoutMs));
    api.setopt(h, CURLOPT_LOW_SPEED_LIMIT, long(m_limits.lowSpeedBytesPerSecond));
    api.setopt(h, CURLOPT_LOW_SPEED_TIME, long(m_limits.lowSpeedSeconds));
    // No signals: the timeouts must not rely on SIGALRM in a program with threads.
    api.setopt(h, CURLOPT_NOSIGNAL, 1L);
    api.setopt(h, CURLOPT_USERAGENT, "quorlin-suite");
    api.setopt(h, CURLOPT_WRITEFUNCTION, writeToFile);
    // The announced length is refused before any body arrives; a body without one is counted.
    Sink sink{&file, maxBytes};
    api.setopt(h, CURLOPT_WRITEDATA, &sink);
    api.setopt(h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxBytes));

    if (api.perform(h) != CURLE_OK) {
        file.cancelWriting();
        return false;
    }

    long status = 0;
    api.getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    curl_off_t expected = -1;
    curl_off_t received = 0;
    api.getinfo(h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
    api.getinfo(h, CURLINFO_SIZE_DOWNLOAD_T, &received);
    if (status < 200 || status > 299 || (expected >= 0 && expected != received)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace platform
