#include "OrthexInterfaceWnd.h"

#include "base/WholeRows.h"

#include "ActivityWheel.h"
#include "DisclosureArrow.h"
#include "spelling/Orthex.h"
#include "OrthexCheck.h"
#include "base/DesignFont.h"
#include "base/Platform.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

namespace {

constexpr int DesignWidth = 720;
constexpr int DesignHeight = 440;
constexpr int ContextHeight = 56;   // what the disclosure control folds away, in points
constexpr int EntryFontSize = 21;   // the word and the replacement at the design height
constexpr int CaptionFontSize = 18; // captions and buttons at the design size, as the main window's base

const QString NoSuggestions = QStringLiteral("no suggestions");

template<typename W>
W *place(W *control, const char *name, QRect geometry, int fontSize)
{
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(geometry);
    if (fontSize > 0)
        control->setFont(designFont(fontSize, false));
    return control;
}

} // namespace

OrthexInterfaceWnd::OrthexInterfaceWnd(SpellCheckCourse &course, QWidget *parent)
    : ElasticDialog(parent), m_course(course)
{
    setObjectName(QStringLiteral("OrthexInterfaceWnd"));
    setWindowTitle(QStringLiteral("Spell Check"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    resize(DesignWidth, DesignHeight);
    buildForm();
    recordDesign();
    keepFontOf(theWordEF);
    keepFontOf(replacementEF);
    wire();
}

void OrthexInterfaceWnd::buildForm()
{
    // Captions in large type, with room for "Replace With:" and its colon; the fields start at 150.
    foundFld = place(new QLabel(QStringLiteral("Word Found:"), this), "foundFld", {10, 17, 132, 26}, CaptionFontSize);
    theWordEF = place(new QLineEdit(this), "theWordEF", {150, 14, 420, 32}, EntryFontSize);
    theWordEF->setReadOnly(true);
    theWordEF->setAccessibleName(QStringLiteral("Word Found"));
    addBtn = place(new QPushButton(QStringLiteral("Add Word"), this), "addBtn", {582, 12, 126, 36}, CaptionFontSize);
    addBtn->setAutoDefault(false);

    DisclosureTriangle1 = place(new DisclosureArrow(this), "DisclosureTriangle1", {116, 52, 24, 24}, 0);
    DisclosureTriangle1->setCheckable(true);
    DisclosureTriangle1->setChecked(true);
    DisclosureTriangle1->setArrowType(Qt::DownArrow);
    DisclosureTriangle1->setAutoRaise(true);
    DisclosureTriangle1->setAccessibleName(QStringLiteral("Show Context"));
    DisclosureTriangle1->setToolTip(QStringLiteral("Show or hide the context"));

    contextFld = place(new QLabel(this), "contextFld", {150, 54, 516, 66}, CaptionFontSize);
    contextFld->setWordWrap(true);
    contextFld->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    contextFld->setTextFormat(Qt::PlainText);
    activityWheel = place(new ActivityWheel(this), "activityWheel", {682, 58, 20, 20}, 0);

    suggestionFld = place(new QLabel(QStringLiteral("Suggestions:"), this), "suggestionFld", {10, 138, 132, 26},
                          CaptionFontSize);
    suggestionsLst = place(new QListWidget(this), "suggestionsLst", {150, 138, 558, 170}, EntryFontSize);
    suggestionsLst->setSelectionMode(QAbstractItemView::SingleSelection);
    suggestionsLst->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    suggestionsLst->setAccessibleName(QStringLiteral("Suggestions"));
    suggestionFld->setBuddy(suggestionsLst);

    replaceFld = place(new QLabel(QStringLiteral("Replace With:"), this), "replaceFld", {10, 327, 132, 26},
                       CaptionFontSize);
    replacementEF = place(new QLineEdit(this), "replacementEF", {150, 324, 558, 32}, EntryFontSize);
    replacementEF->setAccessibleName(QStringLiteral("Replace With"));
    replaceFld->setBuddy(replacementEF);

    cancelBtn = place(new QPushButton(QStringLiteral("Cancel"), this), "cancelBtn", {12, 382, 110, 40}, CaptionFontSize);
    skipBtn = place(new QPushButton(QStringLiteral("Skip"), this), "skipBtn", {356, 382, 110, 40}, CaptionFontSize);
    ignoreBtn = place(new QPushButton(QStringLiteral("Ignore"), this), "ignoreBtn", {477, 382, 110, 40},
                      CaptionFontSize);
    replaceBtn = place(new QPushButton(QStringLiteral("Replace"), this), "replaceBtn", {598, 382, 110, 40},
                       CaptionFontSize);
    for (QPushButton *b : {cancelBtn, skipBtn, ignoreBtn})
        b->setAutoDefault(false);
    replaceBtn->setEnabled(false);
    replaceBtn->setDefault(true);

    dblClickTmr.setSingleShot(true);
    dblClickTmr.setInterval(200);

    // Keyboard order: from the suggestions to the replacement and the actions.
    const QList<QWidget *> order = {suggestionsLst, replacementEF, replaceBtn, ignoreBtn, skipBtn, cancelBtn,
                                    addBtn, theWordEF, DisclosureTriangle1};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void OrthexInterfaceWnd::wire()
{
    connect(replaceBtn, &QPushButton::clicked, this, [this] { replaceBtn_Action(); });
    connect(skipBtn, &QPushButton::clicked, this, [this] { skipBtn_Action(); });
    connect(ignoreBtn, &QPushButton::clicked, this, [this] { ignoreBtn_Action(); });
    connect(addBtn, &QPushButton::clicked, this, [this] { addBtn_Action(); });
    // Cancel, and Done in the finished state, close the window; so do the close box and Escape.
    connect(cancelBtn, &QPushButton::clicked, this, [this] { reject(); });
    connect(suggestionsLst, &QListWidget::itemSelectionChanged, this, [this] { suggestionsLst_SelectionChanged(); });
    m_suggestionsViewport = suggestionsLst->viewport();
    m_suggestionsViewport->installEventFilter(this);
    suggestionsLst->installEventFilter(this);
    connect(replacementEF, &QLineEdit::textChanged, this, [this] { replacementEF_SelChange(); });
    connect(replacementEF, &QLineEdit::cursorPositionChanged, this, [this] { replacementEF_SelChange(); });
    connect(replacementEF, &QLineEdit::selectionChanged, this, [this] { replacementEF_SelChange(); });
    connect(DisclosureTriangle1, &QToolButton::toggled, this, [this](bool open) { DisclosureTriangle1_Action(open); });
}

bool OrthexInterfaceWnd::Event_Open()
{
    const auto &engine = parlavox::spelling::orthex();
    // The window opens at the program's scale: as much larger than its design as the program's
    // base font (which grows with the main window) is larger than the captions' design size.
    if (const int base = QApplication::font().pixelSize(); base > CaptionFontSize)
        resize(designSize() * (double(base) / CaptionFontSize));
    move(engine.windowX, engine.windowY);
    if (engine.isOpen()) {
        m_course.checkSpellingWithDialog();
        // The keyboard starts in the suggestions: Down picks the first, Return replaces with it.
        if (suggestionsLst->count() > 0)
            suggestionsLst->setFocus();
        return true;
    }
    platform().showMessage(this, QStringLiteral("The spelling database could not be found."));
    reject();
    return false;
}

void OrthexInterfaceWnd::showWord(const QString &word, const QString &context, const QStringList &suggestions)
{
    gLoadingLst = true;
    theWordEF->setText(word);
    theWordEF->setCursorPosition(0);
    contextFld->setText(context);
    suggestionsLst->clear();
    if (suggestions.isEmpty())
        suggestionsLst->addItem(NoSuggestions);
    else
        suggestionsLst->addItems(suggestions);
    showWholeRows(suggestionsLst);
    gLoadingLst = false;
}

void OrthexInterfaceWnd::completeSpelling()
{
    theWordEF->setText(QStringLiteral("spell check complete"));
    contextFld->clear();
    gLoadingLst = true;
    suggestionsLst->clear();
    gLoadingLst = false;
    addBtn->setEnabled(false);
    skipBtn->setEnabled(false);
    replaceBtn->setEnabled(false);
    replaceBtn->setDefault(false);
    cancelBtn->setText(QStringLiteral("Done"));
    cancelBtn->setEnabled(true);
    cancelBtn->setDefault(true);
    cancelBtn->setFocus();
    m_focusBeforeSearch = nullptr;
}

void OrthexInterfaceWnd::toggleControlEnable(bool flag)
{
    // Disabling the button that has the focus sends the focus elsewhere; it comes back when the
    // button is enabled again, so a keyboard user can press Skip time after time.
    QWidget *focused = focusWidget();
    if (!flag && (focused == cancelBtn || focused == skipBtn || focused == ignoreBtn))
        m_focusBeforeSearch = focused;
    cancelBtn->setEnabled(flag);
    skipBtn->setEnabled(flag);
    ignoreBtn->setEnabled(flag);
    if (flag && m_focusBeforeSearch) {
        m_focusBeforeSearch->setFocus();
        m_focusBeforeSearch = nullptr;
    }
}

void OrthexInterfaceWnd::toggleProgress(bool flag)
{
    // Shown, it is drawn at once: the search that follows draws nothing until it ends. Hidden,
    // it goes with the next drawing, together with what the search found.
    activityWheel->setVisible(flag);
    if (flag)
        activityWheel->repaint();
}

void OrthexInterfaceWnd::replaceBtn_Action()
{
    m_course.replaceWord(replacementEF->text());
    replaceBtn->setEnabled(false);
}

void OrthexInterfaceWnd::skipBtn_Action()
{
    m_course.skipWord();
}

void OrthexInterfaceWnd::ignoreBtn_Action()
{
    m_course.ignoreWord();
}

void OrthexInterfaceWnd::addBtn_Action()
{
    m_course.addWord(theWordEF->text());
}

void OrthexInterfaceWnd::suggestionsLst_SelectionChanged()
{
    if (gLoadingLst)
        return;
    const QList<QListWidgetItem *> selected = suggestionsLst->selectedItems();
    if (selected.isEmpty())
        return;
    const QListWidgetItem *first = suggestionsLst->item(0);
    if (first && first->text() == NoSuggestions)
        replacementEF->clear();
    else
        replacementEF->setText(selected.first()->text());
    replacementEF->setCursorPosition(0);
    dblClickTmr.start();
}

bool OrthexInterfaceWnd::suggestionsLst_CellClick()
{
    // The second click of a double click: the first one selected the row and filled in the
    // replacement. An empty replacement ("no suggestions") would delete the word, which the
    // Replace button does not allow either.
    if (!dblClickTmr.isActive() || replacementEF->text().isEmpty())
        return false;
    dblClickTmr.stop();
    m_course.replaceWord(replacementEF->text());
    return true;
}

void OrthexInterfaceWnd::replacementEF_SelChange()
{
    replaceBtn->setEnabled(!replacementEF->text().isEmpty());
}

QList<QWidget *> OrthexInterfaceWnd::belowContext() const
{
    return {suggestionFld, suggestionsLst, replaceFld, replacementEF, replaceBtn, cancelBtn, skipBtn, ignoreBtn};
}

void OrthexInterfaceWnd::DisclosureTriangle1_Action(bool open)
{
    DisclosureTriangle1->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    DisclosureTriangle1->setAccessibleName(open ? QStringLiteral("Hide Context") : QStringLiteral("Show Context"));
    contextFld->setVisible(open);
    growDesign(open ? ContextHeight : -ContextHeight, belowContext());
}

void OrthexInterfaceWnd::Event_Resizing()
{
    showWholeRows(suggestionsLst);
    // The word and the replacement follow the window's height alone: 21 points at the design
    // height, whether or not the context is shown.
    const int size = std::max(1, qRound(EntryFontSize * verticalScale()));
    for (QLineEdit *field : {theWordEF, replacementEF}) {
        QFont font = field->font();
        if (font.pixelSize() != size) {
            font.setPixelSize(size);
            field->setFont(font);
        }
    }
}

bool OrthexInterfaceWnd::eventFilter(QObject *watched, QEvent *event)
{
    // No suggestion is chosen when a word is shown, yet the list keeps a current row for the
    // keyboard: the first Down or Up chooses the first suggestion rather than the one after it.
    if (watched == suggestionsLst && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Down || key == Qt::Key_Up) && suggestionsLst->count() > 0
            && suggestionsLst->selectedItems().isEmpty()) {
            suggestionsLst->setCurrentRow(0);
            return true;
        }
    }
    // The viewport kept from the start: a list being destroyed still sends events, and is no
    // list any more by then.
    if (watched != m_suggestionsViewport)
        return ElasticDialog::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick
                       || type == QEvent::MouseButtonRelease || type == QEvent::MouseMove;
    // The rest of a click that completed a double click belongs to the word it replaced: the list
    // now shows the next word's suggestions, and must not take it as a choice among them.
    if (m_swallowClick && mouse) {
        if (type == QEvent::MouseButtonRelease)
            m_swallowClick = false;
        return true;
    }
    // A press on a row, before the list selects it. The window system delivers the second press
    // of a double click as a double-click event alone (on some systems a press comes first; the
    // double click after it is then swallowed above).
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        const auto *press = static_cast<QMouseEvent *>(event);
        if (press->button() == Qt::LeftButton && suggestionsLst->itemAt(press->position().toPoint())
            && suggestionsLst_CellClick()) {
            m_swallowClick = true;
            return true;
        }
    }
    return ElasticDialog::eventFilter(watched, event);
}
