// The document commands of the main window: New, Open, Save, Save As and dropped files.

#include "WindowNewFileDialog.h"
#include "WindowNewOpenDialog.h"
#include "WindowOpeningDocument.h"

#include "document/FileTypesMain.h"
#include "document/TextFile.h"
#include "shell/MemoField.h"
#include "shell/Platform.h"
#include "shell/WindowMain.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

void WindowMain::NewFile()
{
    if (TextChange) {
        WindowNewFileDialog::instance().ask();
        return;
    }
    EditFieldMemo->setPlainText(QString());
    TextChange = false;
    AllreadySaved = false;
    DocumentFormat = {};
    Undo.clear();
    ApplyUndoRule();
    SetDocumentTitle(QString());
}

void WindowMain::OpenFile()
{
    if (TextChange) {
        WindowNewOpenDialog::instance().ask();
        return;
    }
    const QString path = platform().getOpenFileName(this, QStringLiteral("Select Text File"), OpenFolder(),
                                                    FileTypesMain::Text().dialogFilter());
    if (!path.isEmpty())
        LoadDocument(path);
}

void WindowMain::LoadDocument(const QString &path)
{
    const TextFileRead read = WindowOpeningDocument(this).read(path);
    if (read.cancelled)
        return;
    if (!read.ok()) {
        platform().showMessage(this, read.error);
        return;
    }
    EditFieldMemo->setPlainText(read.text);
    DocumentFormat = read.format;
    DocumentOpen = QFileInfo(path).absoluteFilePath();
    SetDocumentTitle(DocumentOpen);
    TextChange = false;
    AllreadySaved = true;
    Undo.clear();
    ApplyUndoRule();
}

void WindowMain::SaveText()
{
    if (!TextChange)
        return;
    if (AllreadySaved) {
        if (WriteDocument(DocumentOpen))
            TextChange = false;
        return;
    }
    SaveAs();
}

void WindowMain::SaveAs()
{
    const QString suggested = OpenFolder() + QStringLiteral("/Untitled.txt");
    const QString path = platform().getSaveFileName(this, QStringLiteral("Save Text File"), suggested,
                                                    QStringLiteral("Text File (*.txt)"));
    if (path.isEmpty() || !WriteDocument(path))
        return;
    TextChange = false;
    AllreadySaved = true;
    DocumentOpen = QFileInfo(path).absoluteFilePath();
    SetDocumentTitle(DocumentOpen);
}

bool WindowMain::WriteDocument(const QString &path)
{
    const QString text = DocumentText();
    if (const std::optional<QString> character = firstUnencodable(text, DocumentFormat.encoding)) {
        platform().showMessage(this, QStringLiteral("The text now holds characters that %1 cannot store, such as "
                                                    "\u201C%2\u201D, so \u201C%3\u201D is saved as UTF-8.")
                                         .arg(encodingName(DocumentFormat.encoding), *character,
                                              QFileInfo(path).fileName()));
        DocumentFormat.encoding = DocumentEncoding::Utf8;
        SetDocumentTitle(DocumentOpen);
    }
    const QString error = writeTextFile(path, text, DocumentFormat);
    if (error.isEmpty())
        return true;
    platform().showMessage(this, error);
    return false;
}

QString WindowMain::DocumentText() const
{
    // The raw text keeps every character (toPlainText would turn no-break spaces into spaces);
    // paragraph separators are the text area's line breaks.
    QString text = EditFieldMemo->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

void WindowMain::SetDocumentTitle(const QString &path)
{
    QString title = path.isEmpty() ? QStringLiteral("Parlavox - Untitled.txt")
                                   : QStringLiteral("Parlavox - ") + QFileInfo(path).fileName();
    // A text read as something other than UTF-8 says so: a file that was meant as UTF-8 but has a
    // damaged byte shows odd letters, and the title tells why.
    if (DocumentFormat.encoding != DocumentEncoding::Utf8 && DocumentFormat.encoding != DocumentEncoding::Utf8Bom)
        title += QStringLiteral(" (%1)").arg(encodingName(DocumentFormat.encoding));
    setWindowTitle(title);
}

QString WindowMain::OpenFolder() const
{
    if (!DocumentOpen.isEmpty() && QFileInfo(DocumentOpen).dir().exists())
        return QFileInfo(DocumentOpen).absolutePath();
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void WindowMain::EditFieldMemo_Open()
{
    EditFieldMemo->acceptsFile = [](const QUrl &url) { return FileTypesMain::Text().matches(url.fileName()); };
    connect(EditFieldMemo->document(), &QTextDocument::contentsChange, this,
            [this](int position, int removed, int added) { EditFieldMemo_ContentsChange(position, removed, added); });
}

void WindowMain::EditFieldMemo_DropObject(const QList<QUrl> &files)
{
    // Every file is read before anything is added, so that the texts land in the order the
    // drop delivered them, one directly after the other.
    QString appended;
    bool anyRead = false;
    for (const QUrl &url : files) {
        if (!url.isLocalFile() || !FileTypesMain::Text().matches(url.fileName()))
            continue;
        const TextFileRead read = WindowOpeningDocument(this).read(url.toLocalFile());
        if (read.cancelled)
            return; // a Cancel stops the whole drop: nothing is added
        if (!read.ok()) {
            platform().showMessage(this, read.error);
            continue;
        }
        appended += read.text;
        anyRead = true;
    }
    if (!anyRead)
        return; // nothing could be read: the document stays as it was
    if (!appended.isEmpty()) {
        QTextCursor end(EditFieldMemo->document());
        end.movePosition(QTextCursor::End);
        end.insertText(appended);
    }
    TextChange = true;
}
