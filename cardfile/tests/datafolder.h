#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A data folder with the folders the contact book expects.
class DataFolder
{
public:
    DataFolder()
    {
        for (const char *name : {"Admini", "NOTATKI", "LOGO", "FONT", "DOKUMENTY"})
            QDir(dir.path()).mkpath(QLatin1String(name));
    }
    QString path() const { return dir.path(); }
    QString file(const QString &relative) const { return dir.path() + QLatin1Char('/') + relative; }

    QByteArray bytes(const QString &relative) const
    {
        QFile f(file(relative));
        if (!f.open(QIODevice::ReadOnly))
            return QByteArray("<missing>");
        return f.readAll();
    }
    void put(const QString &relative, const QByteArray &data) const
    {
        QFile f(file(relative));
        if (f.open(QIODevice::WriteOnly))
            f.write(data);
    }

private:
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
