#pragma once

#include <QString>
#include <exception>
#include <string>

namespace platform {

// The run-time input/output error: the classic code, what was being done and to which path.
class IoError : public std::exception
{
public:
    enum Code {
        FileNotFound = 2,
        PathNotFound = 3,
        AccessDenied = 5,
        ReadBeyondEnd = 100,
        DiskWriteError = 101,
    };
    enum class Operation { Open, Read, Write, Rename, Delete, ChangeDirectory };

    IoError(int code, Operation operation, QString path);

    int code() const { return m_code; }
    Operation operation() const { return m_operation; }
    const QString &path() const { return m_path; }

    // Polish text of the error box, naming the code, the operation and the path.
    QString message() const;
    const char *what() const noexcept override { return m_what.c_str(); }

    // The code for an errno of a failed open/read/write on path.
    static int codeFromErrno(int error, const QString &path);

private:
    int m_code;
    Operation m_operation;
    QString m_path;
    std::string m_what;
};

QString operationName(IoError::Operation operation);
QString ioCodeDescription(int code);

} // namespace platform
