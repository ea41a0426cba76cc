/*
 * Test helpers: putFile writes a fixture file and throws when it cannot open it; fileBytes returns
 * a file's contents, or "<missing>" when unreadable.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

inline void putFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write fixture");
    f.write(bytes);
}

inline QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}
