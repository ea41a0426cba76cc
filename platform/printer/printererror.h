#pragma once

#include <QString>
#include <exception>
#include <string>

namespace platform {

// The printer object's error: no printer, a job in the wrong state, a failing driver.
class PrinterError : public std::exception
{
public:
    explicit PrinterError(QString message);

    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    QString m_message;
    std::string m_what;
};

} // namespace platform
