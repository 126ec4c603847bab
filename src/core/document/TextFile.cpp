#include "document/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <array>

namespace {

// Bytes 0x80..0x9F of Windows-1252. The five bytes that code page leaves unassigned map to the
// C1 control characters of the same value, so every byte still has a character of its own.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString fromWindows1252(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = (b >= 0x80 && b <= 0x9F) ? kWindows1252High[b - 0x80] : char16_t(b);
    }
    return text;
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

} // namespace

QString decodeText(const QByteArray &bytes, TextEncoding *encoding)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) {
        if (encoding)
            *encoding = TextEncoding::Utf8;
        return text;
    }
    if (encoding)
        *encoding = TextEncoding::Windows1252;
    return fromWindows1252(bytes);
}

TextFileRead readTextFile(const QString &path)
{
    TextFileRead result;
    if (QFileInfo(path).isDir()) {
        result.error = QStringLiteral("Could not open \"%1\": it is a folder, not a text file.").arg(shown(path));
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("Could not open \"%1\": %2.").arg(shown(path), file.errorString());
        return result;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.error = QStringLiteral("Could not read \"%1\": %2.").arg(shown(path), file.errorString());
        return result;
    }
    result.text = decodeText(bytes, &result.encoding);
    return result;
}

QString writeTextFile(const QString &path, QStringView text)
{
    QSaveFile file(path);
    const auto failed = [&path, &file] {
        return QStringLiteral("Could not save \"%1\": %2. The file on disk was left as it was.")
            .arg(shown(path), file.errorString());
    };
    if (!file.open(QIODevice::WriteOnly))
        return failed();
    QByteArray bytes = text.toUtf8();
    bytes.append('\n');
    if (file.write(bytes) != bytes.size()) {
        const QString error = failed();
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return failed();
    return {};
}
