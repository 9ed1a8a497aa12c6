#pragma once
#include <QByteArray>
#include <QString>
#include <exception>

// A fault of the database engine, carrying the engine's own message. The
// handler guard shows the message and ends the program.
class EngineError : public std::exception {
public:
    explicit EngineError(QString message)
        : m_message(std::move(message)), m_what(m_message.toUtf8())
    {
    }
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    QByteArray m_what;
};
