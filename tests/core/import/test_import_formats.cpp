// Each kind of document, made from one known text, comes back as that text: the same words in
// the same order, each heading, paragraph, list item and table cell on a line of its own.

#include "import/DocumentImport.h"
#include "ImportFixtures.h"
#include "import/ListenerText.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace parlavox::importing;

namespace {

// Splitting keeps empty parts, so a blank line between blocks shows up as an empty string and an
// empty text gives a list holding one empty string.
QStringList linesOf(const QString &text)
{
    return text.split(u'\n');
}

// EXPECT rather than ASSERT, so the caller still compares the text after a failed import and its
// message is printed.
ImportResult importOrFail(const QString &path)
{
    const ImportResult result = importDocument(path);
    EXPECT_TRUE(result.done()) << result.message.toStdString();
    return result;
}

struct KnownTextCase {
    const char *name;
    const char *extension;
    // Rows for pandoc-made files list the title here; for epub an empty string follows it, because
    // a blank line separates the title from the first chapter.
    QStringList before; // lines the converter adds ahead of the known text (a title)
    QStringList after;  // and after it (a page number)
};

class KnownText : public ::testing::TestWithParam<KnownTextCase> {};

TEST_P(KnownText, GivesTheSameWordsInOrderWithBlocksOnLinesOfTheirOwn)
{
    const KnownTextCase &c = GetParam();
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source.md"));
    // Every format except PDF is made from this one Markdown file, so all of them carry the same
    // words.
    ASSERT_TRUE(fixtures::writeFile(source, fixtures::knownMarkdown().toUtf8()));
    const QString path = dir.filePath(QStringLiteral("known.") + QLatin1String(c.extension));
    // PDF is laid out by Qt, not pandoc. .xhtml asks pandoc for "html" with --standalone, giving a
    // whole document. Markdown is copied as it is, and any other extension doubles as pandoc's
    // output format name.
    if (path.endsWith(u".pdf"))
        fixtures::writeKnownPdf(path);
    else if (path.endsWith(u".xhtml"))
        ASSERT_EQ(fixtures::pandoc(source, QStringLiteral("html"), path, {QStringLiteral("--standalone")}), QString());
    else if (!path.endsWith(u".md"))
        ASSERT_EQ(fixtures::pandoc(source, QLatin1String(c.extension), path), QString());
    else
        ASSERT_TRUE(QFile::copy(source, path));

    const ImportResult result = importOrFail(path);
    // For example the pdf row expects the known lines followed by one line "1", its page number.
    const QStringList expected = c.before + fixtures::knownLines() + c.after;
    // Words are compared before lines, so a word that is lost or changed shows up apart from a
    // line break in the wrong place.
    EXPECT_EQ(fixtures::wordsOf(linesOf(result.text)), fixtures::wordsOf(expected));
    EXPECT_EQ(linesOf(result.text), expected) << result.text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Formats, KnownText,
    ::testing::Values(KnownTextCase{"markdown", "md", {}, {}}, KnownTextCase{"html", "html", {}, {}},
                      KnownTextCase{"xhtml", "xhtml", {QStringLiteral("The Harbour Book")}, {}},
                      KnownTextCase{"docx", "docx", {QStringLiteral("The Harbour Book")}, {}},
                      KnownTextCase{"odt", "odt", {QStringLiteral("The Harbour Book")}, {}},
                      KnownTextCase{"epub", "epub", {QStringLiteral("The Harbour Book"), QString()}, {}},
                      KnownTextCase{"pdf", "pdf", {}, {QStringLiteral("1")}}),
    [](const auto &info) { return std::string(info.param.name); });

// A saved page as a browser keeps it: what is shown stays, what is code or decoration goes.
const char *const SavedPage = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.1//EN" "http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd">
<html xmlns="http://www.w3.org/1999/xhtml"><head><title>Not read</title>
<style>p { color: red; } .hidden { display: none }</style>
<script>var notRead = "script words";</script></head>
<body><h1>Heading   one</h1>
<p>A para&#173;graph with a<br/>line break and a&nbsp;no-break space,
spread over   two source lines.</p>
<ul><li>First item</li><li>Second <em>item</em></li></ul>
<table><tr><th>Name</th><th>Age</th></tr><tr><td>Ada</td><td>36</td></tr></table>
<script type="text/javascript">document.write("never");</script>
<p>Of&#xFB01;ce &amp; e&#xFB00;ort.</p></body></html>
)";

class SavedWebPage : public ::testing::TestWithParam<const char *> {};

TEST_P(SavedWebPage, KeepsTheWordsAndDropsScriptsStylesAndMarks)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.") + QLatin1String(GetParam()));
    ASSERT_TRUE(fixtures::writeFile(path, SavedPage));
    const ImportResult result = importOrFail(path);
    // Runs of spaces collapse, the soft hyphen from &#173; vanishes, <br/> starts a new line,
    // &nbsp; and the source line break become plain spaces, and U+FB01 and U+FB00 come back as
    // "fi" and "ff". The title, style and both scripts add no words, and each table cell is a
    // line.
    EXPECT_EQ(linesOf(result.text),
              QStringList({QStringLiteral("Heading one"), QStringLiteral("A paragraph with a"),
                           QStringLiteral("line break and a no-break space, spread over two source lines."),
                           QStringLiteral("First item"), QStringLiteral("Second item"), QStringLiteral("Name"),
                           QStringLiteral("Age"), QStringLiteral("Ada"), QStringLiteral("36"),
                           QStringLiteral("Office & effort.")}))
        << result.text.toStdString();
}

// .html goes through Qt's HTML parser, .xhtml through the XML reader: both must agree.
INSTANTIATE_TEST_SUITE_P(Readers, SavedWebPage, ::testing::Values("html", "xhtml"));

TEST(Epub, FollowsTheSpineAndReadsEachChapterOnce)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book.epub"));
    // Archive order a, b, c; reading order c, a, b, with a listed twice.
    ASSERT_TRUE(fixtures::writeFile(
        path, fixtures::epubOf({{QStringLiteral("a.xhtml"), QStringLiteral("<h1>Two</h1><p>Second chapter.</p>")},
                                {QStringLiteral("b.xhtml"), QStringLiteral("<p>Third chapter.</p>")},
                                {QStringLiteral("c.xhtml"), QStringLiteral("<h1>One</h1><p>First chapter.</p>")}},
                               {QStringLiteral("c.xhtml"), QStringLiteral("a.xhtml"), QStringLiteral("a.xhtml"),
                                QStringLiteral("b.xhtml")})));
    const ImportResult result = importOrFail(path);
    // Chapters follow the spine: c, then a once although it is listed twice, then b, with a blank
    // line between chapters.
    EXPECT_EQ(result.text, QStringLiteral("One\nFirst chapter.\n\nTwo\nSecond chapter.\n\nThird chapter."));
}

TEST(Pdf, JoinsLineEndHyphensSpellsOutLigaturesAndSeparatesPages)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("paper.pdf"));
    // Lines of one paragraph drawn full width; the font sets "fi" and "ff" as ligatures.
    fixtures::writeLinesPdf(path, {{QStringLiteral("The first office kept a fine record of every exam-"),
                                    QStringLiteral("ple of careful work that the staff had done over"),
                                    QStringLiteral("the years, and a well- known clerk kept it safe."),
                                    QString(),
                                    QString(),
                                    QStringLiteral("A second paragraph follows after a gap.")},
                                   {QStringLiteral("Page two has one line.")}});
    const ImportResult result = importOrFail(path);
    // "exam-" at a line's end joins "ple" without its hyphen, while "well- known" keeps its hyphen
    // because a space follows it within the line. The two empty lines start a new paragraph with
    // no blank line between, and the page break gives the single blank line.
    EXPECT_EQ(linesOf(result.text),
              QStringList({QStringLiteral("The first office kept a fine record of every example of careful work that "
                                          "the staff had done over the years, and a well- known clerk kept it safe."),
                           QStringLiteral("A second paragraph follows after a gap."), QString(),
                           QStringLiteral("Page two has one line.")}))
        << result.text.toStdString();
}

// Enough pages that they are read on several threads at once: they still come back in order.
TEST(Import, ReportsProgressUpToTheEndAndHonoursCancel)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pages.pdf"));
    QList<QStringList> pages;
    QStringList expected;
    // Sixty-four one-line pages, each followed by a blank line in the expected text.
    for (int page = 1; page <= 64; ++page) {
        pages.append({QStringLiteral("Page %1 of the report.").arg(page)});
        expected << pages.last() << QString();
    }
    // No blank line follows the last page, so the expected list holds 64 lines and 63 blanks.
    expected.removeLast();
    fixtures::writeLinesPdf(path, pages);

    QList<int> reported;
    const ImportResult result = importDocument(path, [&](int percent) { reported.append(percent); });
    ASSERT_TRUE(result.done()) << result.message.toStdString();
    EXPECT_GT(reported.size(), 10);
    // Progress never goes back, even when pages finish out of order.
    EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
    EXPECT_EQ(reported.last(), 100);
    EXPECT_EQ(linesOf(result.text), expected);

    // Cancelled halfway: nothing comes back, and no message either.
    std::atomic_bool cancel = false;
    // The flag is raised from the progress callback once half is reported. It is atomic because
    // the import may check it while pages are read on several threads.
    const ImportResult cancelled = importDocument(path, [&](int percent) {
        if (percent >= 50)
            cancel = true;
    }, &cancel);
    EXPECT_EQ(cancelled.status, ImportResult::Status::Cancelled);
    EXPECT_TRUE(cancelled.text.isEmpty());
    EXPECT_TRUE(cancelled.message.isEmpty());
}

TEST(ListenerText, CollapsesBlankLinesAndSpellsOutWhatTypesettingAdded)
{
    ListenerText text;
    text.blankLine(); // none at the start
    // The two no-break spaces and the space after them become one space, the tab becomes a space,
    // U+00AD is dropped, and the spaces at both ends are trimmed.
    text.addText(u"  two\u00A0\u00A0 spaces,\ta tab and a soft\u00ADhyphen  ");
    text.endParagraph();
    text.endParagraph(); // an empty paragraph is no line
    text.blankLine();
    text.blankLine(); // two blank lines in a row are one
    // U+FB03, U+FB04 and U+FB05 are spelled out as "ffi", "ffl" and "st", while U+FFFC and U+200B
    // are dropped.
    text.addText(u"\uFB03ce \uFB04 \uFB05op\uFFFC\u200B");
    text.endParagraph();
    text.blankLine(); // none at the end
    // Only one blank line remains, between the two paragraphs; the empty paragraph and the blank
    // lines at the start and end leave nothing.
    EXPECT_EQ(text.take(), QStringLiteral("two spaces, a tab and a softhyphen\n\nffice ffl stop"));
}

TEST(ImportableKinds, OfferAllReadableDocumentsFirstAndEveryKindAfter)
{
    const QList<ImportableKind> kinds = importableKinds();
    ASSERT_GE(kinds.size(), 2);
    EXPECT_EQ(kinds.first().caption, QStringLiteral("All readable documents"));
    // Each extension must be in the combined first entry and in exactly one of the entries after
    // it.
    for (const char *extension : {"txt", "epub", "pdf", "html", "htm", "xhtml", "docx", "odt", "md"}) {
        EXPECT_TRUE(kinds.first().extensions.contains(QLatin1String(extension))) << extension;
        const auto offered = std::count_if(kinds.begin() + 1, kinds.end(), [&](const ImportableKind &kind) {
            return kind.extensions.contains(QLatin1String(extension));
        });
        EXPECT_EQ(offered, 1) << extension;
    }
    // The dialog filter opens with the combined entry, its caption followed by its patterns.
    EXPECT_TRUE(openDialogFilter().startsWith(QStringLiteral("All readable documents (*.")));
    // The extension is matched in any letter case, and spaces in the path do not matter.
    EXPECT_TRUE(isImportable(QStringLiteral("/books/Moby Dick.EPUB")));
    // "txt" is among the offered kinds above, yet isImportable rejects a .txt file.
    EXPECT_FALSE(isImportable(QStringLiteral("notes.txt")));
}

} // namespace
