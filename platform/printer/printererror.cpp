/*
 * Holds the message twice: once as the QString given, and once as a UTF-8 std::string whose buffer
 * backs what().
 */
#include "platform/printer/printererror.h"

namespace platform {

PrinterError::PrinterError(QString message)
    : m_message(std::move(message)), m_what(m_message.toStdString())
{
}

} // namespace platform
