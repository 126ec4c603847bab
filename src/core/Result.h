#pragma once

#include <QString>

#include <utility>

namespace parlavox {

// What a call that can fail answers: success, or a message for the person that names the file
// (or the voice, the setting) and the reason. Marked [[nodiscard]] so a failure cannot be dropped
// unread.
class [[nodiscard]] Result
{
public:
    // Success.
    Result() = default;
    // Failure with `message`, which is never empty.
    static Result failure(QString message)
    {
        Result r;
        r.m_ok = false;
        r.m_message = message.isEmpty() ? QStringLiteral("An unknown error occurred.") : std::move(message);
        return r;
    }

    bool ok() const { return m_ok; }
    // The message of a failure; empty on success.
    const QString &message() const { return m_message; }

private:
    bool m_ok = true;
    QString m_message;
};

} // namespace parlavox
