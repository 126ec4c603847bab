/*
 * Shows the personal dictionary's words in a list and lets a person take them out, all through the
 * engine it is given. The constructor lays the controls out in design units, records that layout
 * and fills the list. showEvent then scales the window to the program's size. Remove and the
 * Delete key both go to PushButtonRemove_Action, which asks the engine to rewrite the file and
 * then refills the list from it through showWords.
 */
#include "WindowPersonalDictionary.h"

#include "spelling/Orthex.h"
#include "base/DesignFont.h"
#include "base/Platform.h"
#include "base/ProgramScale.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

constexpr int DesignWidth = 560;
constexpr int DesignHeight = 600;

// Gives a control its object name, its geometry in design units and the design font at the given
// size and weight.
template<typename W>
W *place(W *control, const char *name, QRect geometry, int fontSize, bool bold)
{
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(geometry);
    control->setFont(designFont(fontSize, bold));
    return control;
}

} // namespace

WindowPersonalDictionary::WindowPersonalDictionary(parlavox::spelling::Orthex &engine, QWidget *parent)
    : ElasticDialog(parent), m_engine(engine)
{
    setObjectName(QStringLiteral("WindowPersonalDictionary"));
    setWindowTitle(QStringLiteral("Personal Dictionary"));
    // A dialog with its own maximize and minimize buttons, so that it can be made larger.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    resize(DesignWidth, DesignHeight);

    LabelWords = place(new QLabel(QStringLiteral("&Words You Added:"), this), "LabelWords", {20, 16, 520, 40}, 25, true);
    ListWords = place(new QListWidget(this), "ListWords", {20, 64, 520, 430}, 25, false);
    ListWords->setSelectionMode(QAbstractItemView::SingleSelection);
    ListWords->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ListWords->setAccessibleName(QStringLiteral("Words You Added"));
    LabelWords->setBuddy(ListWords);
    PushButtonRemove = place(new QPushButton(QStringLiteral("&Remove"), this), "PushButtonRemove",
                             {20, 520, 240, 56}, 25, true);
    PushButtonRemove->setAutoDefault(false);
    PushButtonClose = place(new QPushButton(QStringLiteral("&Close"), this), "PushButtonClose",
                            {300, 520, 240, 56}, 25, true);
    PushButtonClose->setDefault(true);
    setTabOrder(ListWords, PushButtonRemove);
    setTabOrder(PushButtonRemove, PushButtonClose);
    // Runs after every control is placed and before anything is shown, so the design it records
    // holds the final layout.
    recordDesign();

    // Lets eventFilter see the list's keys, so that Delete can remove a word.
    ListWords->installEventFilter(this);
    connect(PushButtonRemove, &QPushButton::clicked, this, [this] { PushButtonRemove_Action(); });
    connect(PushButtonClose, &QPushButton::clicked, this, [this] { accept(); });
    // Remove is enabled only while a row is selected, so it cannot act on nothing.
    connect(ListWords, &QListWidget::itemSelectionChanged, this,
            [this] { PushButtonRemove->setEnabled(!ListWords->selectedItems().isEmpty()); });

    showWords(0);
    ListWords->setFocus();
    // The engine's error from reading the file is shown over the parent, because this window is
    // not yet on screen.
    if (const std::string error = m_engine.userDictError(); !error.empty())
        platform().showMessage(parent, QString::fromStdString(error));
}

void WindowPersonalDictionary::showWords(int row)
{
    ListWords->clear();
    for (const auto &word : m_engine.userDictionaryWords())
        ListWords->addItem(QString::fromStdU32String(word));
    // With an empty list no row is made current and Remove stays disabled. Otherwise the row is
    // clamped to the last one: taking out row 4 of five words leaves four, and min(4, 3) selects
    // row 3.
    if (ListWords->count() > 0)
        ListWords->setCurrentRow(std::min(row, ListWords->count() - 1));
    PushButtonRemove->setEnabled(!ListWords->selectedItems().isEmpty());
}

void WindowPersonalDictionary::PushButtonRemove_Action()
{
    // The row is read before the list is refilled, so the selection stays near the word that was
    // removed.
    const int row = ListWords->currentRow();
    const QListWidgetItem *item = ListWords->currentItem();
    // A current item that is not selected, for example after the selection was cleared, does not
    // count.
    if (!item || !item->isSelected())
        return;
    if (!m_engine.removeFromUserDictionary(item->text().toStdU32String()))
        platform().showMessage(this, QString::fromStdString(m_engine.userDictError()));
    // Refilled even when the rewrite failed, so the list then shows what the file holds.
    showWords(row);
    ListWords->setFocus();
}

void WindowPersonalDictionary::showEvent(QShowEvent *event)
{
    // It opens at the program's scale, as much larger than its design as the program's base font
    // is; the person may then make it larger still.
    const QSize scaled = designSize() * ProgramScale::factor();
    resize(scaled);
    ElasticDialog::showEvent(event);
}

bool WindowPersonalDictionary::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ListWords && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        PushButtonRemove_Action();
        // The Delete press is consumed here so the list does not handle it too.
        return true;
    }
    return ElasticDialog::eventFilter(watched, event);
}
