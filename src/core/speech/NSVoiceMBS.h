#pragma once

#include <QString>

namespace parlavox {

// The attributes of one installed voice.
class NSVoiceMBS {
public:
    NSVoiceMBS() = default;
    NSVoiceMBS(QString name, QString identifier, QString language)
        : m_name(std::move(name)), m_identifier(std::move(identifier)), m_language(std::move(language))
    {
    }

    QString Name() const { return m_name; }             // for people: "English (America)"
    QString Identifier() const { return m_identifier; } // for the synthesizer: "gmw/en-US"
    QString Language() const { return m_language; }     // "en-us"
    bool isNull() const { return m_identifier.isEmpty(); }

private:
    QString m_name;
    QString m_identifier;
    QString m_language;
};

} // namespace parlavox
