// check-installed-resources: run from an installed tree's bin folder (copied there beside
// parlavox), it checks that the resources are found where the program looks for them and that
// what it finds there works: each spelling dictionary opens and knows a word of its language, the
// manual is a PDF, the pictures are JPEGs. CI runs it inside the unpacked Debian package.
// Prints the folder it used; exit status 0 when all holds, 1 with the reasons otherwise.

#include "ResourcePaths.h"
#include "Orthex.h"
#include "Utf.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <string>

namespace {

int failures = 0;

void fail(const QString &what)
{
    std::fprintf(stderr, "check-installed-resources: %s\n", qPrintable(what));
    ++failures;
}

bool startsWith(const QString &path, const QByteArray &magic)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(magic.size()) == magic;
}

} // namespace

int main()
{
    using namespace parlavox::spelling;
    const QString expected = QDir::cleanPath(parlavox::executableFolder() + QStringLiteral("/../share/parlavox"));
    const QString folder = parlavox::resourcesFolder();
    std::printf("resources: %s\n", qPrintable(folder));
    if (folder != expected)
        fail(QStringLiteral("the resources were looked for in %1, not in %2").arg(folder, expected));
    const QDir dir(folder);

    // Each dictionary with one everyday word of its language that must be spelled right.
    const struct
    {
        const char *file;
        const char *word;
    } dictionaries[] = {
        {"Orthex SCOWL-6 base dict", "color"}, {"Orthex SCOWL-6 British dict", "colour"},
        {"Orthex French dict", "maison"},      {"Orthex German dict", "Haus"},
        {"Orthex Icelandic dict", "hús"},      {"Orthex Italian dict", "casa"},
        {"Orthex Spanish dict", "casa"},
    };
    for (const auto &d : dictionaries) {
        const QString path = dir.filePath(QString::fromUtf8(d.file));
        Orthex engine;
        engine.useNoUserDictionary();
        engine.Orthex_initialize(QFile::encodeName(path).toStdString(), Orthex::SecondPlace::Skip);
        if (!engine.isOpen()) {
            fail(QStringLiteral("%1: %2").arg(path, QString::fromStdString(engine.openError())));
            continue;
        }
        Text word;
        decodeUtf8(d.word, word);
        if (engine.wordSpelledWrong(word))
            fail(QStringLiteral("%1 does not know \"%2\"").arg(path, QString::fromUtf8(d.word)));
    }

    const QString manual = dir.filePath(QStringLiteral("Parlavox Manual Mac 1_8.pdf"));
    if (!startsWith(manual, "%PDF-"))
        fail(QStringLiteral("%1 is missing or not a PDF").arg(manual));
    for (const char *picture : {"Parlavox_Icon_Greenmed.jpg", "Parlavox_Icon_GreenSm.jpg"}) {
        const QString path = dir.filePath(QString::fromLatin1(picture));
        if (!startsWith(path, QByteArray("\xFF\xD8\xFF")))
            fail(QStringLiteral("%1 is missing or not a JPEG").arg(path));
    }

    if (failures == 0)
        std::printf("dictionaries, manual and pictures found and readable\n");
    return failures == 0 ? 0 : 1;
}
