#include "WindowMain.h"

#include "base/DesignFont.h"
#include "base/MemoField.h"
#include "base/WholeRows.h"
#include "base/WrappedRowsDelegate.h"
#include "editing/FindBar.h"
#include "WindowSplash.h"
#include "document/FileTypesMain.h"
#include "documents/DocumentSession.h"
#include "prefs/Appearance.h"
#include "printing/PrintCommand.h"
#include "printing/WindowAbout.h"
#include "base/Platform.h"
#include "import/DocumentImport.h"
#include "sound/SoundExportCommand.h"
#include "speech/MediaPlayerBus.h"
#include "speech/ReadingSession.h"
#include "prefs/ReadingPlaces.h"
#include "spelling/SpellCheckSession.h"

#include <QAction>
#include <QMessageBox>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSlider>

#include <algorithm>

using parlavox::prefs::ReadingPlaces;

namespace {

// The one look shared by every push button: flat, rounded and high-contrast, so the big
// captions read well; the focus ring stays clearly visible for keyboard users.
const char *const ButtonStyle = R"(
QPushButton {
  background: #EAF2EC; color: black; border: 2px solid #4E7D5B; border-radius: 8px; padding: 0 6px;
}
QPushButton:hover { background: #D9EADF; }
QPushButton:pressed { background: #BFD8C6; }
QPushButton:focus { border: 3px solid #1F4FBF; }
QPushButton:disabled { color: #6B6B6B; border-color: #A9A9A9; background: #F1F1F1; }
QCheckBox::indicator { width: 26px; height: 26px; }
)";

template<typename W>
W *place(W *control, const char *name, QRect geometry, int fontSize, bool bold)
{
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(geometry);
    if (fontSize > 0)
        control->setFont(designFont(fontSize, bold));
    return control;
}
} // namespace

WindowMain::WindowMain()
{
    setObjectName(QStringLiteral("WindowMain"));
    setWindowTitle(QStringLiteral("Parlavox"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    form()->setMinimumSize(600, 400);
    form()->setMaximumSize(32000, 32000);
    form()->resize(1000, 800);
    QPalette background = form()->palette();
    background.setColor(QPalette::Window, QColor(0xFF, 0xF8, 0xF5));
    form()->setPalette(background);
    form()->setAutoFillBackground(true);

    buildForm();
    buildMenuBar();
    createFeatures();
    wireControls();
    wireMenuItems();
    setFocusOrder();
    // Nothing to undo yet: the undo controls say so from the start.
    ApplyUndoRule();
    // Typing goes into the text from the start (the window gives it the focus when it is
    // activated), and again whenever a dialog over the window closes.
    EditFieldMemo->setFocus();

    // The controls' own opening handlers.
    SliderFontSize_Open();
    EditFieldMemo_Open();

    applyBaseFont();
    resize(1000, 800 + menuBar()->sizeHint().height());
    recordDesign();
    keepFontOf(EditFieldMemo);
    qApp->installEventFilter(this);
}

WindowMain::~WindowMain()
{
    qApp->removeEventFilter(this);
}

void WindowMain::createFeatures()
{
    m_documents = new DocumentSession(EditFieldMemo, this, this);
    Appearance::Views views;
    views.window = this;
    views.form = form();
    views.text = EditFieldMemo;
    views.fontSize = SliderFontSize;
    views.fontSizeNumber = StaticTextFontSize;
    views.bold = CheckBoxBold;
    views.boldItem = MenuBold;
    views.talkSpeed = SliderTalkSpeed;
    views.talkSpeedNumber = StaticTextSpeekingSpeedNumber;
    views.voices = ListboxVoices;
    views.highlight = ListboxHighlightText;
    views.languageItems = MenuSpellingItems;
    m_appearance = new Appearance(views, this);
    m_reading = new ReadingSession(EditFieldMemo, *m_appearance, this, this);
    connect(m_reading, &ReadingSession::pausedChanged, this, [this](bool paused) {
        MenuPause->setText(paused ? QStringLiteral("Resume Readin&g") : QStringLiteral("&Pause Reading"));
    });
    // The place where reading stopped, kept for each document and found again on opening it.
    connect(m_reading, &ReadingSession::placeReached, this, [this](qsizetype offset) {
        const QString path = m_documents->DocumentOpen();
        if (path.isEmpty())
            return;
        const QString file = ReadingPlaces::defaultFile();
        ReadingPlaces::save(file, ReadingPlaces::remember(ReadingPlaces::load(file), {path, offset}));
    });
    connect(m_documents, &DocumentSession::documentLoaded, this, [this](const QString &path) {
        const auto offset = ReadingPlaces::placeFor(ReadingPlaces::load(ReadingPlaces::defaultFile()), path,
                                                    EditFieldMemo->document()->characterCount() - 1);
        if (!offset)
            return;
        QTextCursor cursor = EditFieldMemo->textCursor();
        cursor.setPosition(int(*offset));
        EditFieldMemo->setTextCursor(cursor);
        EditFieldMemo->ensureCursorVisible();
    });
    m_soundExport = new SoundExportCommand(EditFieldMemo, *m_reading, *m_appearance, this, this);
    m_spellCheck = new SpellCheckSession(EditFieldMemo, *m_appearance, this, this);
    m_printing = new PrintCommand(EditFieldMemo, *m_appearance, this, this);
    // Media keys and the desktop's media controls, where there is a session bus.
    m_mediaPlayer = new MediaPlayerBus(*m_reading, EditFieldMemo, this, this);
    m_mediaPlayer->setTitle(m_documents->DocumentName());
    m_mediaPlayer->connectToSessionBus();

    m_findBar = new FindBar(EditFieldMemo, this);
    addToolBar(Qt::BottomToolBarArea, m_findBar);
    connect(m_findBar, &FindBar::readRequested, this, [this] { ReadFromCursor(); });

    connect(m_documents, &DocumentSession::titleChanged, this, [this](const QString &title) {
        setWindowTitle(title);
        m_mediaPlayer->setTitle(m_documents->DocumentName());
    });
    connect(m_documents, &DocumentSession::undoStateChanged, this, [this] { ApplyUndoRule(); });
    connect(m_documents, &DocumentSession::changeCounted, this, [this] { EditFieldMemo_TextChange(); });
}

WindowSplash &WindowMain::splash()
{
    if (!m_splash)
        m_splash = new WindowSplash(this);
    return *m_splash;
}

WindowAbout &WindowMain::about()
{
    if (!m_about)
        m_about = new WindowAbout(this);
    return *m_about;
}

void WindowMain::buildForm()
{
    QWidget *f = form();
    f->setStyleSheet(QString::fromLatin1(ButtonStyle));
    auto button = [f](const char *name, const char *caption, QRect g) {
        auto *b = place(new QPushButton(QString::fromUtf8(caption), f), name, g, 20, true);
        b->setAutoDefault(false);
        b->setDefault(false);
        b->setAccessibleName(b->text());
        return b;
    };
    auto label = [f](const char *name, const char *caption, QRect g, int size) {
        auto *l = place(new QLabel(QString::fromUtf8(caption), f), name, g, size, true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Qt::black);
        l->setPalette(p);
        return l;
    };
    auto slider = [f](const char *name, int minimum, int maximum, int value, QRect g) {
        auto *s = place(new QSlider(Qt::Horizontal, f), name, g, 0, false);
        s->setRange(minimum, maximum);
        s->setValue(value);
        s->setSingleStep(1);
        s->setPageStep(1);
        s->setTracking(true);
        s->setTickPosition(QSlider::NoTicks);
        return s;
    };
    auto list = [f](const char *name, QRect g) {
        auto *l = place(new QListWidget(f), name, g, 20, true);
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        l->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        l->setFrameShape(QFrame::StyledPanel);
        return l;
    };

    // In the order of creation; places and sizes in design pixels. The highlight list is wide
    // enough for its longest row ("Highlight Sentence & Word") beside its scroll bar. The voice
    // list reaches left under the end of the speed's caption (the speed slider is shorter for
    // it), so that a long voice name wraps onto two lines at most, which its height holds.
    PushButtonNewFile = button("PushButtonNewFile", "New", {775, 120, 209, 32});
    PushButtonOpen = button("PushButtonOpen", "Open", {775, 162, 209, 32});
    PushButtonSave = button("PushButtonSave", "Save", {775, 204, 209, 32});
    PushButtonReadFromStart = button("PushButtonReadFromStart", "Read From Start", {775, 330, 209, 32});
    PushButtonReadFromCursor = button("PushButtonReadFromCursor", "Read From Cursor", {775, 372, 209, 32});
    PushButtonStop = button("PushButtonStop", "Stop Reading", {775, 414, 209, 32});
    PushButtonSelectAll = button("PushButtonSelectAll", "Select All", {775, 498, 209, 32});
    PushButtonCopy = button("PushButtonCopy", "Copy", {775, 582, 209, 32});
    PushButtonPasteMemo = button("PushButtonPasteMemo", "Paste", {775, 624, 209, 32});
    PushButtonPrintText = button("PushButtonPrintText", "Print", {775, 708, 209, 32});
    PushButtonQuit = button("PushButtonQuit", "Quit", {827, 750, 105, 32});
    SliderFontSize = slider("SliderFontSize", 10, 350, 25, {12, 48, 130, 24});
    StaticText3 = label("StaticText3", "Font Size:", {20, 4, 136, 35}, 25);
    StaticTextFontSize = label("StaticTextFontSize", "25", {62, 66, 73, 38}, 25);
    SliderTalkSpeed = slider("SliderTalkSpeed", 50, 400, 150, {152, 48, 176, 24});
    StaticTextSpeekingSpeed = label("StaticTextSpeekingSpeed", "Speaking Speed:", {152, 4, 214, 35}, 25);
    StaticTextVoice = label("StaticTextVoice", "Speaking Voice:", {366, 4, 218, 35}, 25);
    StaticTextSpeekingSpeedNumber = label("StaticTextSpeekingSpeedNumber", "150", {219, 66, 82, 38}, 25);
    CheckBoxBold = place(new QCheckBox(QStringLiteral("B"), form()), "CheckBoxBold", {880, 31, 60, 58}, 35, true);
    PushButtonSpellCheck = button("PushButtonSpellCheck", "Spell Check", {775, 666, 209, 32});
    PushButtonSaveSoundfile = button("PushButtonSaveSoundfile", "Save to Sound", {775, 288, 209, 32});
    PushButtonSaveAs = button("PushButtonSaveAs", "Save As", {775, 246, 209, 32});
    PushButtonCut = button("PushButtonCut", "Cut", {775, 540, 209, 32});
    PushButtonUndo = button("PushButtonUndo", "Undo", {775, 456, 209, 32});
    PushButtonColor = button("PushButtonColor", "C", {946, 25, 45, 70});
    PushButtonColor->setFont(designFont(35, true));
    PushButtonColor->setAccessibleName(QStringLiteral("Change Colors"));
    EditFieldMemo = place(new MemoField(form()), "EditFieldMemo", {12, 120, 748, 662}, 25, false);
    ListboxVoices = list("ListboxVoices", {336, 48, 248, 57});
    WrappedRowsDelegate::install(ListboxVoices);
    ListboxHighlightText = list("ListboxHighlightText", {592, 48, 284, 57});
    ListboxHighlightText->addItems({QStringLiteral("Highlight Text"), QStringLiteral("Highlight Text & Scroll"),
                                    QStringLiteral("No Highlight Text"),
                                    QStringLiteral("Highlight Sentence & Word")});
    StaticTextHighlightText = label("StaticTextHighlightText", "Highlight Text:", {592, 4, 223, 35}, 25);

    CheckBoxBold->setAccessibleName(QStringLiteral("Bold"));
    SliderFontSize->setAccessibleName(StaticText3->text());
    SliderTalkSpeed->setAccessibleName(StaticTextSpeekingSpeed->text());
    ListboxVoices->setAccessibleName(StaticTextVoice->text());
    ListboxHighlightText->setAccessibleName(StaticTextHighlightText->text());
    EditFieldMemo->setAccessibleName(QStringLiteral("Text"));

    // Plain text, tabs typed as text, no length limit; the program keeps its own undo history.
    EditFieldMemo->setTabChangesFocus(false);
    EditFieldMemo->setUndoRedoEnabled(false);
    EditFieldMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    EditFieldMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    EditFieldMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    EditFieldMemo->setFrameShape(QFrame::StyledPanel);
    QPalette memo = EditFieldMemo->palette();
    memo.setColor(QPalette::Text, Qt::black);
    memo.setColor(QPalette::Base, Qt::white);
    EditFieldMemo->setPalette(memo);
    EditFieldMemo->setAcceptDrops(true);
}

void WindowMain::setFocusOrder()
{
    // Keyboard focus order of the form; labels take no focus.
    const QList<QWidget *> order = {SliderFontSize, SliderTalkSpeed, ListboxVoices, ListboxHighlightText,
                                    CheckBoxBold, PushButtonColor, EditFieldMemo, PushButtonNewFile,
                                    PushButtonOpen, PushButtonSave, PushButtonSaveAs, PushButtonSaveSoundfile,
                                    PushButtonReadFromStart, PushButtonReadFromCursor, PushButtonStop,
                                    PushButtonUndo, PushButtonSelectAll, PushButtonCut, PushButtonCopy,
                                    PushButtonPasteMemo, PushButtonSpellCheck, PushButtonPrintText, PushButtonQuit};
    for (QWidget *w : order)
        w->setFocusPolicy(Qt::StrongFocus);
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void WindowMain::wireControls()
{
    connect(PushButtonNewFile, &QPushButton::clicked, this, [this] { NewFile(); });
    connect(PushButtonOpen, &QPushButton::clicked, this, [this] { OpenFile(); });
    connect(PushButtonSave, &QPushButton::clicked, this, [this] { SaveText(); });
    connect(PushButtonSaveAs, &QPushButton::clicked, this, [this] { SaveAs(); });
    connect(PushButtonSaveSoundfile, &QPushButton::clicked, this, [this] { SaveToSound(); });
    connect(PushButtonReadFromStart, &QPushButton::clicked, this, [this] { ReadFromStart(); });
    connect(PushButtonReadFromCursor, &QPushButton::clicked, this, [this] { ReadFromCursor(); });
    connect(PushButtonStop, &QPushButton::clicked, this, [this] { StopReading(); });
    connect(PushButtonUndo, &QPushButton::clicked, this, [this] { UndoText(); });
    connect(PushButtonSelectAll, &QPushButton::clicked, this, [this] { PushButtonSelectAll_Action(); });
    connect(PushButtonCut, &QPushButton::clicked, this, [this] { PushButtonCut_Action(); });
    connect(PushButtonCopy, &QPushButton::clicked, this, [this] { PushButtonCopy_Action(); });
    connect(PushButtonPasteMemo, &QPushButton::clicked, this, [this] { PushButtonPasteMemo_Action(); });
    connect(PushButtonSpellCheck, &QPushButton::clicked, this, [this] { SpellCheck(); });
    connect(PushButtonPrintText, &QPushButton::clicked, this, [this] { PrintMemo(); });
    connect(PushButtonColor, &QPushButton::clicked, this, [this] { ShowColorWindow(); });
    connect(PushButtonQuit, &QPushButton::clicked, this, [this] { PushButtonQuit_Action(); });
    // A value set by the program reports its change exactly as the user's does.
    connect(CheckBoxBold, &QCheckBox::toggled, this, [this] { BoldText(); });
    connect(SliderFontSize, &QSlider::valueChanged, this, [this] { SliderFontSize_ValueChanged(); });
    connect(SliderTalkSpeed, &QSlider::valueChanged, this, [this] { SliderTalkSpeed_ValueChanged(); });
    connect(SliderTalkSpeed, &QSlider::sliderPressed, this, [this] { SliderTalkSpeed_Pressed(); });
    connect(SliderTalkSpeed, &QSlider::sliderReleased, this, [this] { SliderTalkSpeed_Released(); });
    connect(ListboxVoices, &QListWidget::itemSelectionChanged, this, [this] {
        m_appearance->voiceListChanged();
        m_reading->settingsChanged(); // a reading goes on in the new voice
    });
    connect(ListboxHighlightText, &QListWidget::itemSelectionChanged, this,
            [this] { m_appearance->highlightListChanged(); });
    connect(EditFieldMemo, &QPlainTextEdit::textChanged, this, [this] { EditFieldMemo_TextChange(); });
    EditFieldMemo->onKeyDown = [this](QKeyEvent *key) { return EditFieldMemo_KeyDown(key); };
    EditFieldMemo->onDropFiles = [this](const QList<QUrl> &files) { EditFieldMemo_DropObject(files); };
    EditFieldMemo->isMenuShortcut = [this](const QKeySequence &keys) {
        for (QAction *item : menuItems())
            for (const QKeySequence &shortcut : item->shortcuts())
                if (shortcut.matches(keys) == QKeySequence::ExactMatch)
                    return true;
        return false;
    };
}

void WindowMain::Event_Open()
{
    // The window manager maximizes the window; without one (a bare X server) it is given the
    // screen's whole working area all the same.
    if (QScreen *screen = QApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    showMaximized();
    splash().show();
    prepareAsOpened();
    layoutControls();
    Event_Resized();
}

void WindowMain::prepareAsOpened()
{
    CreateSynthesizer();
    FillVoiceList();
    LoadPrefs();
    fitScaledControls(); // the lists hold their rows now
    setWindowTitle(QStringLiteral("Parlavox - Untitled.txt"));
}

void WindowMain::SliderFontSize_Open()
{
    SetMemoFontSize(SliderFontSize->value());
}

void WindowMain::EditFieldMemo_Open()
{
    EditFieldMemo->acceptsFile = [](const QUrl &url) {
        return FileTypesMain::Text().matches(url.fileName()) || parlavox::importing::isImportable(url.fileName());
    };
}

void WindowMain::Event_Resizing()
{
    SetMemoFontSize(SliderFontSize->value());
    fitScaledControls();
}

void WindowMain::Event_Resized()
{
    SetMemoFontSize(SliderFontSize->value());
    applyBaseFont();
    fitScaledControls();
}

void WindowMain::fitScaledControls()
{
    // The Bold box's square scales with its caption, so that the "B" keeps its room.
    const QSize design = designSize().isEmpty() ? QSize(1000, 800) : designSize();
    const double scale = std::min(double(form()->width()) / design.width(), double(form()->height()) / design.height());
    const int square = std::max(12, qRound(BoldSquare * scale));
    const QString rule = QStringLiteral("QCheckBox::indicator { width: %1px; height: %1px; }").arg(square);
    if (CheckBoxBold->styleSheet() != rule)
        CheckBoxBold->setStyleSheet(rule);
    // Trimmed from their laid-out heights, not their present ones: a row's height changes with
    // the font (and with the first rows put in), and trimming a trimmed list again would only
    // ever take rows away.
    showWholeRows(ListboxVoices, scaledGeometry(ListboxVoices).height());
    showWholeRows(ListboxHighlightText, scaledGeometry(ListboxHighlightText).height());
}

void WindowMain::applyBaseFont()
{
    // Everything that has no font of its own (the menus, message boxes, the file, colour and
    // printing dialogs) reads in the program's font, 18 pixels at the design size and growing
    // with the window, never smaller.
    const QSize design = designSize().isEmpty() ? QSize(1000, 800) : designSize();
    const double scale = std::min(double(form()->width()) / design.width(), double(form()->height()) / design.height());
    const int size = std::max(BaseFontSize, qRound(BaseFontSize * scale));
    if (QApplication::font().pixelSize() != size || QApplication::font().family() != designFont(size, false).family())
        QApplication::setFont(designFont(size, false));
    // The menu bar takes its size at once: the form below it is laid out from its height.
    if (menuBar()->font() != designFont(size, false))
        menuBar()->setFont(designFont(size, false));
    // The find bar reads a little larger, like the form's controls.
    if (m_findBar && m_findBar->font() != designFont(size + 4, true))
        m_findBar->setFont(designFont(size + 4, true));
}

bool WindowMain::Event_CancelClose(bool)
{
    return !m_documents->MayClose();
}

void WindowMain::closeEvent(QCloseEvent *event)
{
    if (Event_CancelClose(false)) {
        event->ignore();
        return;
    }
    event->accept();
    Event_Close();
}

void WindowMain::Event_Close()
{
    QApplication::quit();
}

void WindowMain::PushButtonQuit_Action()
{
    // Asking the window to close runs the close check; a closed window quits the application.
    close();
}

bool WindowMain::eventFilter(QObject *watched, QEvent *event)
{
    // A modal window of the program (its own, a message, a file, colour or print dialog) was
    // closed: the keyboard goes back to the text rather than to the button that opened it.
    if (event->type() == QEvent::Hide && watched->isWidgetType()) {
        auto *closed = static_cast<QWidget *>(watched);
        if (closed->isWindow() && closed != this && closed->isModal() && closed->parentWidget()
            && closed->parentWidget()->window() == this)
            EditFieldMemo->setFocus();
    }
    // The enabling pass runs before a shortcut is carried out, as before a menu opens.
    if (event->type() == QEvent::ShortcutOverride && isActiveWindow()) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() & Qt::ControlModifier)
            Event_EnableMenuItems();
    }
    return ElasticWindow::eventFilter(watched, event);
}
