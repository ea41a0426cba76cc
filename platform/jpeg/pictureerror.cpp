/*
 * Builds the picture errors and their what() text: the message alone, or the message, a colon and
 * the path.
 */
#include "platform/jpeg/pictureerror.h"

namespace platform {

PictureError::PictureError(QString message, QString path)
    : m_message(std::move(message)), m_path(std::move(path))
{
    // Kept as a member so that what() stays valid for the error's life.
    m_what = (m_path.isEmpty() ? m_message : m_message + QStringLiteral(": ") + m_path)
                 .toStdString();
}

PictureError PictureError::invalid(const QString &path)
{
    return PictureError(QStringLiteral("Nieprawidłowy obraz JPEG"), path);
}

PictureError PictureError::tooLarge(const QString &path)
{
    return PictureError(QStringLiteral("Obraz JPEG jest zbyt duży"), path);
}

} // namespace platform
