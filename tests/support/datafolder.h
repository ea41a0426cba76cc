#pragma once

// Test support: a fresh data folder below a temporary directory, and the bytes that the
// suite's files hold, built by hand in the tests.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <initializer_list>

// A data folder holding the given folders; removed with the object.
class DataFolder
{
public:
    explicit DataFolder(std::initializer_list<const char *> folders = {})
    {
        for (const char *name : folders)
            QDir(dir.path()).mkpath(QLatin1String(name));
    }
    QString path() const { return dir.path(); }
    QString file(const QString &relative) const { return dir.path() + QLatin1Char('/') + relative; }

    QByteArray bytes(const QString &relative) const
    {
        QFile f(file(relative));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    void put(const QString &relative, const QByteArray &data) const
    {
        QFile f(file(relative));
        if (f.open(QIODevice::WriteOnly))
            f.write(data);
    }
    // Every file below the folder, relative, sorted.
    QStringList files() const
    {
        QStringList out;
        collect(QString(), out);
        out.sort();
        return out;
    }

private:
    void collect(const QString &relative, QStringList &out) const
    {
        const QDir d(relative.isEmpty() ? dir.path() : file(relative));
        for (const QString &name : d.entryList(QDir::Files | QDir::Hidden))
            out << (relative.isEmpty() ? name : relative + QLatin1Char('/') + name);
        for (const QString &name : d.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
            collect(relative.isEmpty() ? name : relative + QLatin1Char('/') + name, out);
    }
    QTemporaryDir dir;
};

// A counted text as the files hold it: length byte, text, zero fill to the capacity.
inline QByteArray counted(const QByteArray &cp1250, int capacity)
{
    QByteArray out(capacity + 1, '\0');
    const int n = std::min(int(cp1250.size()), capacity);
    out[0] = char(n);
    out.replace(1, n, cp1250.left(n));
    return out;
}

inline QByteArray int32le(std::int32_t v)
{
    QByteArray out(4, '\0');
    for (int i = 0; i < 4; ++i)
        out[i] = char((std::uint32_t(v) >> (8 * i)) & 0xFF);
    return out;
}
