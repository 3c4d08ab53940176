#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// A failed operation with its reason, in the system's words where the system gave one.
// Thrown by the platform services and the text helpers; a run catches it at its one trap.
class OperationError : public std::exception {
public:
    explicit OperationError(QString reason)
        : m_reason(std::move(reason))
        , m_what(m_reason.toUtf8())
    {
    }

    const QString &reason() const noexcept { return m_reason; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_reason;
    QByteArray m_what;
};
