// Bad input gets one message that names the file and the reason, and no text.

#include "import/DocumentImport.h"
#include "ImportFixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

using namespace parlavox::importing;

namespace {

// An XML text whose entities, fully expanded, would be a billion characters.
QByteArray laughs(const QByteArray &root, const QByteArray &namespaces = {})
{
    // Each entity from l1 to l9 holds ten references to the one below, so l9 stands for 10^9
    // copies of l0's "ha"; the text stays under a kilobyte on disk.
    QByteArray doc = "<?xml version=\"1.0\"?>\n<!DOCTYPE " + root + " [\n<!ENTITY l0 \"ha\">\n";
    // Levels are declared in rising order, so every entity a definition refers to is already
    // declared above it.
    for (int level = 1; level <= 9; ++level) {
        doc += "<!ENTITY l" + QByteArray::number(level) + " \"";
        for (int i = 0; i < 10; ++i)
            doc += "&l" + QByteArray::number(level - 1) + ";";
        doc += "\">\n";
    }
    // The root holds nothing but &l9;, so reaching the text at all means expanding the whole
    // chain. `namespaces` goes straight after the root name inside the start tag, so it must begin
    // with a space.
    return doc + "]>\n<" + root + namespaces + ">&l9;</" + root + ">";
}

// A minimal Word archive: a content-types part and the deflated word/document.xml. `statedSize`
// reaches only the document member's headers; -1 keeps its true size.
QByteArray docxOf(const QByteArray &documentXml, qint64 statedSize = -1)
{
    return fixtures::zipOf({{QStringLiteral("[Content_Types].xml"), "<Types/>"},
                            {QStringLiteral("word/document.xml"), documentXml, true, statedSize}});
}

// Two hundred paragraphs make document.xml large enough that cutting the archive in half or
// changing bytes 200 to 259 lands in real archive content rather than past its end.
QByteArray goodDocx()
{
    QByteArray body;
    for (int i = 0; i < 200; ++i)
        body += "<w:p><w:r><w:t>Paragraph number " + QByteArray::number(i) + " of a plain letter.</w:t></w:r></w:p>";
    return docxOf("<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>" + body
                  + "</w:body></w:document>");
}

// One row per failure case. `name` becomes the test's name, and `make` creates at the given path
// whatever the case needs, possibly nothing at all.
struct BadInput {
    const char *name;
    const char *fileName;
    std::function<void(const QString &path)> make;
    const char *reason; // a part of the message that tells this failure from the others
};

class BadInputs : public ::testing::TestWithParam<BadInput> {};

TEST_P(BadInputs, GiveOneMessageNamingTheFileAndTheReason)
{
    const BadInput &c = GetParam();
    QTemporaryDir dir;
    // The message must quote the bare file name, not the temporary folder's full path, which is
    // why `fileName` is checked apart from `path`.
    const QString path = dir.filePath(QString::fromUtf8(c.fileName));
    // A fatal assertion inside `make` only leaves the lambda, so a fixture that could not be made
    // still runs the import and fails its checks as well.
    c.make(path);
    // Default limits: the ZipBomb row's "more than 500 MB" depends on the default unpacked-size
    // ceiling.
    ImportLimits limits;
    const ImportResult result = importDocument(path, {}, nullptr, limits);
    EXPECT_EQ(result.status, ImportResult::Status::Failed);
    EXPECT_TRUE(result.text.isEmpty());
    // Every failure message shares this opening; `reason` then tells the cases apart.
    EXPECT_TRUE(result.message.startsWith(QStringLiteral("\"%1\" cannot be opened: ").arg(QString::fromUtf8(c.fileName))))
        << result.message.toStdString();
    EXPECT_TRUE(result.message.contains(QLatin1String(c.reason))) << result.message.toStdString();
}

// A void helper, so ASSERT_TRUE can be used here; it ends only this call when the write fails.
void put(const QString &path, const QByteArray &bytes)
{
    ASSERT_TRUE(fixtures::writeFile(path, bytes));
}

const BadInput Cases[] = {
    {"TruncatedArchive", "letter.docx", [](const QString &p) { const QByteArray z = goodDocx(); put(p, z.left(z.size() / 2)); },
     "damaged or cut short"},
    {"DamagedMemberData", "letter.docx",
     [](const QString &p) {
         QByteArray z = goodDocx();
         // XOR with 0x5A changes each of these 60 bytes while the file keeps its length, so only
         // the content is wrong, not the size.
         for (qsizetype i = 200; i < 260; ++i) // inside the deflated document.xml
             z[i] = static_cast<char>(z[i] ^ 0x5A);
         put(p, z);
     },
     "damaged or cut short"},
    {"NotAnArchiveAtAll", "book.epub", [](const QString &p) { put(p, "This is plain text, not a book."); },
     "damaged or cut short"},
    {"EncryptedPdf", "secret.pdf",
     [](const QString &p) {
         // The unencrypted PDF is written beside the target in the same temporary folder, then
         // qpdf writes the locked copy to `p`.
         const QString plain = p + QStringLiteral(".plain.pdf");
         fixtures::writeLinesPdf(plain, {{QStringLiteral("Secret words.")}});
         // qpdf takes user password, owner password and key length before "--", then input and
         // output. An empty string from `run` means success, so qpdf must be installed for this
         // case to pass.
         ASSERT_EQ(fixtures::run(QStringLiteral("qpdf"), {QStringLiteral("--encrypt"), QStringLiteral("user"),
                                                          QStringLiteral("owner"), QStringLiteral("256"),
                                                          QStringLiteral("--"), plain, p}),
                   QString());
     },
     "locked with a password"},
    {"ScannedPdf", "scan.pdf", [](const QString &p) { fixtures::writeScannedPdf(p); }, "look scanned"},
    {"DamagedPdf", "paper.pdf", [](const QString &p) { put(p, "%PDF-1.4\n1 0 obj << /Type /Catalog >>\n"); },
     "damaged or cut short"},
    {"ZipBomb", "bomb.docx",
     [](const QString &p) {
         // Headers that claim 600 MB unpacked; nothing is unpacked before the claim is refused.
         put(p, docxOf("<w:document/>", qint64(600) * 1024 * 1024));
     },
     "more than 500 MB"},
    {"SpineNamesAMissingChapter", "book.epub",
     [](const QString &p) {
         // The spine names a second chapter that the archive lacks. The expected reason shows that
         // epubOf stores chapters under OPS/text/.
         put(p, fixtures::epubOf({{QStringLiteral("one.xhtml"), QStringLiteral("<p>One.</p>")}},
                                 {QStringLiteral("one.xhtml"), QStringLiteral("two.xhtml")}));
     },
     "\"OPS/text/two.xhtml\", which is missing"},
    {"EntitiesWithoutBoundInXhtml", "page.xhtml", [](const QString &p) { put(p, laughs("html")); },
     "expand without bound"},
    {"EntitiesWithoutBoundInDocx", "letter.docx",
     [](const QString &p) {
         // The namespace text begins with a space because laughs appends it directly after the
         // root name.
         put(p, docxOf(laughs("w:document", " xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"")));
     },
     "expand without bound"},
    {"DamagedXmlInOdt", "notes.odt",
     [](const QString &p) {
         // The mimetype member is stored rather than deflated, and content.xml is XML that never
         // closes, so the archive opens but one part cannot be parsed.
         put(p, fixtures::zipOf({{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text", false},
                                 {QStringLiteral("content.xml"), "<office:document-content><unclosed>"}}));
     },
     "part \"content.xml\" is damaged"},
    {"MissingFile", "gone.pdf", [](const QString &) {}, "does not exist"},
    {"PipeNamedLikeAPage", "page.html", [](const QString &p) { ASSERT_EQ(mkfifo(QFile::encodeName(p).constData(), 0600), 0); },
     "pipe"},
    {"PipeNamedLikeAPdf", "paper.pdf", [](const QString &p) { ASSERT_EQ(mkfifo(QFile::encodeName(p).constData(), 0600), 0); },
     "not a file but a folder, a device or a pipe"},
    {"FolderNamedLikeABook", "book.epub", [](const QString &p) { ASSERT_TRUE(QDir().mkdir(p)); },
     "not a file but a folder, a device or a pipe"},
    {"UnknownKind", "picture.png", [](const QString &p) { put(p, "\x89PNG"); }, "cannot be read as a document"},
};

// The test name comes from each row's `name`, so names must stay unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Failures, BadInputs, ::testing::ValuesIn(Cases),
                         [](const auto &info) { return std::string(info.param.name); });

// Headers can lie about the unpacked size: the bytes really unpacked are counted as well.
TEST(ZipBomb, IsStoppedByTheBytesUnpackedWhenTheHeadersLie)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("liar.docx"));
    // 4 MiB of unpacked data against a 1 MiB limit keeps the test small while still going over.
    const QByteArray zeros(4 * 1024 * 1024, ' ');
    // The headers claim 1000 bytes, well under the limit, so only counting the bytes actually
    // unpacked can stop this archive.
    ASSERT_TRUE(fixtures::writeFile(path, docxOf(zeros, 1000)));
    ImportLimits limits;
    limits.maxUnpackedBytes = 1024 * 1024;
    const ImportResult result = importDocument(path, {}, nullptr, limits);
    EXPECT_EQ(result.status, ImportResult::Status::Failed);
    // The limit of 1024 * 1024 bytes appears in the message as "1 MB".
    EXPECT_TRUE(result.message.contains(QLatin1String("more than 1 MB"))) << result.message.toStdString();
}

} // namespace
