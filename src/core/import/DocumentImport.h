#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

namespace parlavox::importing {

// What importDocument gives back: the text, or one message for the person, or nothing at all
// when the person cancelled.
struct ImportResult {
    enum class Status { Done, Cancelled, Failed };

    Status status = Status::Failed;
    QString text;    // when Done: the document's words, one paragraph a line, no final line feed
    QString message; // when Failed: one sentence that names the file and the reason

    bool done() const { return status == Status::Done; }
};

// Called from the importing thread with the share of the work done so far, 0..100, and only
// when that share changes.
using ImportProgress = std::function<void(int percent)>;

struct ImportLimits {
    // Archives (EPUB, DOCX, ODT) may unpack to this many bytes in all, no more.
    qint64 maxUnpackedBytes = qint64(500) * 1024 * 1024;
};

// Turns a book or document (.epub, .pdf, .html, .htm, .xhtml, .docx, .odt, .md; chosen by the
// file's extension) into the text a listener needs. Runs on any thread and touches no widget;
// setting *cancel makes it return Cancelled soon after. Never throws.
ImportResult importDocument(const QString &path, const ImportProgress &progress = {},
                            const std::atomic_bool *cancel = nullptr, const ImportLimits &limits = {});

// A kind of document the Open dialog offers.
struct ImportableKind {
    QString caption;        // e.g. "EPUB books"
    QStringList extensions; // without dots, e.g. {"epub"}

    // e.g. "EPUB books (*.epub)"
    QString dialogFilter() const;
};

// "All readable documents" first (plain text and every kind below), then plain text, then each
// kind importDocument reads.
QList<ImportableKind> importableKinds();

// The Open dialog's filter: importableKinds() joined by ";;".
QString openDialogFilter();

// True when importDocument reads this file (by its extension); plain text is not among them.
bool isImportable(const QString &path);

} // namespace parlavox::importing
