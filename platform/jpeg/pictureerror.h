#pragma once

#include <QString>
#include <exception>
#include <string>

namespace platform {

// A picture that cannot be decoded: damaged, truncated, not a picture at all, or too large.
class PictureError : public std::exception
{
public:
    explicit PictureError(QString message, QString path = QString());

    // The two things the user is told: the file is no sound JPEG, or it is only too large.
    static PictureError invalid(const QString &path = QString());
    static PictureError tooLarge(const QString &path = QString());

    const QString &message() const { return m_message; }
    // The file it came from; empty for bytes from elsewhere.
    const QString &path() const { return m_path; }
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    QString m_message;
    QString m_path;
    std::string m_what;
};

} // namespace platform
