#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// What poppler's tools read back from a PDF file.
namespace pdf {

inline QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of pages `first` to `last` (all pages when 0), line by line as it stands on the
// page (so a wide tab gap is not taken for a second column); ligatures such as "fi" come back
// as their letters.
inline QString text(const QString &file, int first = 0, int last = 0)
{
    QStringList arguments{QStringLiteral("-layout")};
    if (first > 0)
        arguments << QStringLiteral("-f") << QString::number(first);
    if (last > 0)
        arguments << QStringLiteral("-l") << QString::number(last);
    arguments << file << QStringLiteral("-");
    return run(QStringLiteral("pdftotext"), arguments).normalized(QString::NormalizationForm_KC);
}

// The number of pages, or 0 when the file is no PDF.
inline int pageCount(const QString &file)
{
    const QString info = run(QStringLiteral("pdfinfo"), {file});
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return pages.hasMatch() ? pages.captured(1).toInt() : 0;
}

// The names of the fonts the file uses.
inline QString fonts(const QString &file)
{
    return run(QStringLiteral("pdffonts"), {file});
}

// `text` without any white space: what must survive line breaking unchanged and in order.
inline QString printedCharacters(const QString &text)
{
    QString out;
    for (QChar c : text.normalized(QString::NormalizationForm_KC))
        if (!c.isSpace())
            out += c;
    return out;
}

} // namespace pdf
