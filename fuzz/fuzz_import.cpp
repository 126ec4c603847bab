// One libFuzzer target for the importers' zip and XML path: the first byte picks the kind
// (EPUB, DOCX, ODT or XHTML), the rest is the file. Every input must end in text or in one
// message naming the file; the text never holds two blank lines in a row or one at either end.
// With PARLAVOX_FUZZ_SEEDS set to a folder, start-up also writes seed inputs there.

#include "import/DocumentImport.h"
#include "ImportFixtures.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <memory>

using namespace parlavox::importing;

namespace {

const char *const kKinds[] = {"epub", "docx", "odt", "xhtml"};

// Never destroyed: at exit Qt's own statics may already be gone.
QGuiApplication *g_app = nullptr;
std::unique_ptr<QTemporaryDir> g_folder;

void writeSeed(const QString &folder, const char *name, char kind, const QByteArray &file)
{
    fixtures::writeFile(QDir(folder).filePath(QLatin1String(name)), QByteArray(1, kind) + file);
}

void writeSeeds(const QString &folder)
{
    writeSeed(folder, "epub", 0,
              fixtures::epubOf({{QStringLiteral("a.xhtml"), QStringLiteral("<h1>One</h1><p>A&#173;b <br/>c</p>")},
                                {QStringLiteral("b.xhtml"), QStringLiteral("<table><tr><td>x</td></tr></table>")}},
                               {QStringLiteral("b.xhtml"), QStringLiteral("a.xhtml")}));
    writeSeed(folder, "docx", 1,
              fixtures::zipOf({{QStringLiteral("_rels/.rels"),
                                "<Relationships><Relationship Type=\"x/officeDocument\" Target=\"word/document.xml\"/>"
                                "</Relationships>"},
                               {QStringLiteral("word/document.xml"),
                                "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                                "<w:body><w:p><w:r><w:t>Hello</w:t><w:tab/><w:t>world</w:t><w:br/></w:r></w:p>"
                                "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>cell</w:t></w:r></w:p></w:tc></w:tr></w:tbl>"
                                "</w:body></w:document>"}}));
    writeSeed(folder, "odt", 2,
              fixtures::zipOf({{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text", false},
                               {QStringLiteral("content.xml"),
                                "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                                "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:text>"
                                "<text:h>Title</text:h><text:p>a<text:s text:c=\"3\"/>b<text:note><text:note-body>"
                                "<text:p>note</text:p></text:note-body></text:note> c</text:p></office:text></office:body>"
                                "</office:document-content>"}}));
    writeSeed(folder, "xhtml", 3,
              "<?xml version=\"1.0\"?><!DOCTYPE html [<!ENTITY e \"entity\">]><html><head><style>p{}</style></head>"
              "<body><h1>T</h1><p>&e; &nbsp; x</p><pre>a\nb</pre><script>s</script></body></html>");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_import";
    static char *argv[] = {name, nullptr};
    g_app = new QGuiApplication(argc, argv);
    g_folder = std::make_unique<QTemporaryDir>();
    if (!g_folder->isValid())
        std::abort();
    std::atexit([] { g_folder.reset(); });
    if (const char *seeds = std::getenv("PARLAVOX_FUZZ_SEEDS"))
        writeSeeds(QString::fromLocal8Bit(seeds));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const char *kind = kKinds[data[0] % 4];
    const QString path = g_folder->filePath(QStringLiteral("input.") + QLatin1String(kind));
    if (!fixtures::writeFile(path, QByteArray(reinterpret_cast<const char *>(data) + 1, static_cast<qsizetype>(size - 1))))
        std::abort();
    ImportLimits limits;
    limits.maxUnpackedBytes = 64 * 1024 * 1024; // within the fuzzer's memory limit
    const ImportResult result = importDocument(path, {}, nullptr, limits);
    if (result.status == ImportResult::Status::Failed) {
        if (!result.message.startsWith(QStringLiteral("\"input.")) || !result.text.isEmpty())
            std::abort();
    } else if (result.status == ImportResult::Status::Done) {
        const QString &text = result.text;
        if (text.contains(QStringLiteral("\n\n\n")) || text.startsWith(u'\n') || text.endsWith(u'\n'))
            std::abort();
    } else {
        std::abort(); // nobody cancelled
    }
    return 0;
}
