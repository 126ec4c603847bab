// The menu bar: five menus, their items with captions and shortcuts, the routing of each item
// to its command, and the enabling pass that runs before a menu opens or a shortcut runs.

#include "WindowMain.h"

#include "base/MemoField.h"
#include "documents/DocumentSession.h"
#include "prefs/SpellingLanguages.h"
#include "spelling/SpellCheckSession.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

using parlavox::prefs::kSpellingLanguages;
using parlavox::prefs::kUsEnglish;
using parlavox::prefs::SpellingLanguage;

namespace {
// Items enabled by themselves (their auto-enable flag with a handler bound); every other item
// waits for the enabling pass.
const char *const AutoEnabled[] = {
    "MenuNew", "MenuOpen", "MenuOpenRecent", "MenuFind", "MenuFindNext", "MenuSave", "MenuSaveAs", "MenuSaveToSound", "MenuQuit", "MenuSelectAll",
    "MenuBold", "MenuDecFont", "MenuDefaultFont", "MenuColor", "MenuSpellingBr", "MenuSpellingUS", "MenuSpellingFrench",
    "MenuSpellingGerman", "MenuSpellingIcelandic", "MenuSpellingItalian", "MenuSpellingSpanish",
    "MenuSpellCheck", "MenuReadFromCursor", "MenuStop", "MenuReadSelection", "MenuPause",
    "MenuPreviousSentence", "MenuNextSentence", "MenuPreviousParagraph", "MenuNextParagraph", "MenuIncreaseSpeed", "MenuDecreaseSpeed",
    "MenuHighlightText", "MenuHighlightScroll", "MenuNoHighlight", "MenuHighlightSentence", "MenuHelp",
    "MenuPersonalDictionary"};

// What the enabling pass turns on: every command but Undo and Redo, which follow the history.
const char *const EnabledByPass[] = {
    "MenuIncFont", "MenuDecFont", "MenuDefaultFont", "MenuQuit", "MenuOpenRecent", "MenuFind", "MenuFindNext",
    "MenuAbout", "MenuHelp", "MenuPrint", "MenuReading", "MenuReadStart", "MenuStop", "MenuReadSelection", "MenuPause",
    "MenuPreviousSentence", "MenuNextSentence", "MenuPreviousParagraph", "MenuNextParagraph", "EditCopy",
    "EditPaste", "EditCut", "MenuSaveToSound", "MenuBold", "MenuIncreaseSpeed",
    "MenuDecreaseSpeed", "MenuSave", "MenuSelectAll", "MenuOpen", "MenuReadFromCursor", "MenuSpellCheck",
    "MenuSaveAs", "MenuColor", "MenuSpellingDictionary", "MenuSpellingFrench", "MenuSpellingGerman",
    "MenuSpellingIcelandic", "MenuSpellingItalian", "MenuSpellingSpanish", "MenuSpellingUS", "MenuHighlight",
    "MenuHighlightScroll", "MenuNoHighlight", "MenuHighlightSentence", "MenuPersonalDictionary"};

// Builds one menu item owned by its menu. The caption is read as UTF-8, so captions such as the
// "…" of Personal Dictionary show as written. The object name is what the AutoEnabled and
// EnabledByPass tables match against.
QAction *addItem(QMenu *menu, const char *name, const char *caption, const char *shortcut = nullptr)
{
    auto *item = new QAction(QString::fromUtf8(caption), menu);
    item->setObjectName(QString::fromLatin1(name));
    // Items built without a shortcut, such as the Spelling Dictionary languages and Personal
    // Dictionary, get no key at all.
    if (shortcut) {
        item->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
        // The window's shortcuts work whichever control has the focus.
        item->setShortcutContext(Qt::WindowShortcut);
    }
    menu->addAction(item);
    return item;
}

// Ctrl with a key of the number pad.
QKeySequence padKey(Qt::Key key)
{
    // Keys typed on the number pad carry the keypad modifier, so a plain Ctrl+- sequence would not
    // match the pad's minus key; this sequence sets both modifiers.
    return QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, key));
}

// Further shortcuts of `item`, after the one it shows in the menu.
void addShortcuts(QAction *item, const QList<QKeySequence> &more)
{
    // The key already set by addItem stays first in the list, and the first key of the list is the
    // one the menu shows. Each call here follows an addItem that was given a shortcut.
    QList<QKeySequence> keys{item->shortcut()};
    keys << more;
    item->setShortcuts(keys);
}

QAction *addSeparator(QMenu *menu, const char *name)
{
    // Separators are named too, so they keep a place in menuItems() by name, but the disabling
    // loop in buildMenuBar skips them.
    QAction *separator = menu->addSeparator();
    separator->setObjectName(QString::fromLatin1(name));
    return separator;
}

QMenu *addMenu(QMenuBar *bar, QMenu *parentMenu, const char *name, const char *caption)
{
    // A submenu is parented to its menu and a top-level menu to the bar. The name is set on both
    // the menu and its menuAction(), because menuItems() returns the action. That is how table
    // names like "MenuReading" or "MenuSpellingDictionary" reach a whole menu.
    auto *menu = new QMenu(QString::fromUtf8(caption), parentMenu ? static_cast<QWidget *>(parentMenu) : bar);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    if (parentMenu)
        parentMenu->addMenu(menu);
    else
        bar->addMenu(menu);
    return menu;
}
} // namespace

// The steps run in this order: build every menu, hook the enabling pass to each opening, turn
// every item off, then turn back on the AutoEnabled items and the five top-level menus. Undo,
// Redo, Print, Read From Start, Increase Font, About and the Edit clipboard items stay off until
// Event_EnableMenuItems first runs.
void WindowMain::buildMenuBar()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("Menu"));
    // The bar is drawn inside the window rather than handed to a platform-wide menu bar, so it
    // sizes and shows with the form.
    bar->setNativeMenuBar(false);

    MenuFile = addMenu(bar, nullptr, "MenuFile", "&File");
    MenuNew = addItem(MenuFile, "MenuNew", "&New", "Ctrl+N");
    MenuOpen = addItem(MenuFile, "MenuOpen", "&Open", "Ctrl+O");
    MenuOpenRecent = addMenu(bar, MenuFile, "MenuOpenRecent", "Open &Recent");
    // Open Recent is refilled at each opening, so it lists the documents as they stand at that
    // moment, not as they were when the bar was built.
    connect(MenuOpenRecent, &QMenu::aboutToShow, this, [this] { fillOpenRecent(); });
    MenuSave = addItem(MenuFile, "MenuSave", "&Save", "Ctrl+S");
    MenuSaveAs = addItem(MenuFile, "MenuSaveAs", "Save &As", "Ctrl+Shift+S");
    MenuPrint = addItem(MenuFile, "MenuPrint", "&Print", "Ctrl+P");
    UntitledSeparator3 = addSeparator(MenuFile, "UntitledSeparator3");
    MenuSaveToSound = addItem(MenuFile, "MenuSaveToSound", "Sa&ve to Sound", "Ctrl+W");
    QuitSeparator = addSeparator(MenuFile, "QuitSeparator");
    MenuQuit = addItem(MenuFile, "MenuQuit", "&Quit", "Ctrl+Q");

    MenuEdit = addMenu(bar, nullptr, "MenuEdit", "&Edit");
    // Undo and Redo start with their "Can't" captions; ApplyUndoRule rewrites the caption and the
    // enabled state from the history.
    MenuUndo = addItem(MenuEdit, "MenuUndo", "Can't &Undo", "Ctrl+Z");
    MenuRedo = addItem(MenuEdit, "MenuRedo", "Can't &Redo", "Ctrl+Shift+Z");
    // Ctrl+Y comes after Ctrl+Shift+Z, so the menu keeps showing Ctrl+Shift+Z.
    addShortcuts(MenuRedo, {QKeySequence(QStringLiteral("Ctrl+Y"))});
    UntitledSeparator5 = addSeparator(MenuEdit, "UntitledSeparator5");
    EditCut = addItem(MenuEdit, "EditCut", "Cu&t", "Ctrl+X");
    EditCopy = addItem(MenuEdit, "EditCopy", "&Copy", "Ctrl+C");
    EditPaste = addItem(MenuEdit, "EditPaste", "&Paste", "Ctrl+V");
    MenuSelectAll = addItem(MenuEdit, "MenuSelectAll", "&Select All", "Ctrl+A");
    UntitledSeparator1 = addSeparator(MenuEdit, "UntitledSeparator1");
    MenuBold = addItem(MenuEdit, "MenuBold", "&Bold", "Ctrl+B");
    UntitledSeparator0 = addSeparator(MenuEdit, "UntitledSeparator0");
    MenuIncFont = addItem(MenuEdit, "MenuIncFont", "&Increase Font", "Ctrl+=");
    MenuDecFont = addItem(MenuEdit, "MenuDecFont", "D&ecrease Font", "Ctrl+-");
    MenuDefaultFont = addItem(MenuEdit, "MenuDefaultFont", "Default Font Si&ze", "Ctrl+0");
    // "+" and "=" share a key on many keyboards, and the number pad has its own + and -.
    addShortcuts(MenuIncFont, {QKeySequence(QStringLiteral("Ctrl++")), QKeySequence(QStringLiteral("Ctrl+Shift++")),
                               padKey(Qt::Key_Plus)});
    addShortcuts(MenuDecFont, {padKey(Qt::Key_Minus)});
    addShortcuts(MenuDefaultFont, {padKey(Qt::Key_0)});
    UntitledSeparator4 = addSeparator(MenuEdit, "UntitledSeparator4");
    MenuColor = addItem(MenuEdit, "MenuColor", "C&hange Colors", "Ctrl+L");
    UntitledSeparator6 = addSeparator(MenuEdit, "UntitledSeparator6");
    MenuSpellingDictionary = addMenu(bar, MenuEdit, "MenuSpellingDictionary", "Spelling &Dictionary");
    // One item per language of the list; US English is marked until the preferences say otherwise.
    for (size_t i = 0; i < kSpellingLanguages.size(); ++i) {
        const SpellingLanguage &language = kSpellingLanguages[i];
        // The item whose index equals kUsEnglish gets " +" added to its caption; every other
        // language shows its caption unchanged. MenuSpellingItems has seven slots, so the
        // languages' list must not be longer than that.
        const QByteArray caption = QByteArray(language.menuCaption) + (int(i) == kUsEnglish ? " +" : "");
        // The language's itemName becomes the object name, which is how entries such as
        // "MenuSpellingFrench" in the two tables find this item.
        MenuSpellingItems[i] = addItem(MenuSpellingDictionary, language.itemName, caption.constData());
    }
    MenuSpellCheck = addItem(MenuEdit, "MenuSpellCheck", "Spe&ll Check", "Ctrl+;");
    MenuPersonalDictionary = addItem(MenuEdit, "MenuPersonalDictionary", "Personal Dictionar&y…");
    FindSeparator = addSeparator(MenuEdit, "FindSeparator");
    MenuFind = addItem(MenuEdit, "MenuFind", "&Find", "Ctrl+F");
    MenuFindNext = addItem(MenuEdit, "MenuFindNext", "Find &Next", "F3");
    addShortcuts(MenuFindNext, {QKeySequence(QStringLiteral("Ctrl+G"))});

    MenuReading = addMenu(bar, nullptr, "MenuReading", "&Reading");
    MenuReadStart = addItem(MenuReading, "MenuReadStart", "R&ead From Start  ", "Ctrl+R");
    MenuReadFromCursor = addItem(MenuReading, "MenuReadFromCursor", "Re&ad From Cursor", "Ctrl+E");
    MenuStop = addItem(MenuReading, "MenuStop", "&Stop Reading", "Ctrl+T");
    MenuReadSelection = addItem(MenuReading, "MenuReadSelection", "Read Se&lection", "Ctrl+Shift+E");
    MenuPause = addItem(MenuReading, "MenuPause", "&Pause Reading", "Ctrl+Shift+Space");
    MenuPreviousSentence = addItem(MenuReading, "MenuPreviousSentence", "Pre&vious Sentence", "Alt+Left");
    MenuNextSentence = addItem(MenuReading, "MenuNextSentence", "&Next Sentence", "Alt+Right");
    MenuPreviousParagraph = addItem(MenuReading, "MenuPreviousParagraph", "Previous Pa&ragraph", "Alt+Up");
    MenuNextParagraph = addItem(MenuReading, "MenuNextParagraph", "Next Paragrap&h", "Alt+Down");
    UntitledSeparator = addSeparator(MenuReading, "UntitledSeparator");
    MenuIncreaseSpeed = addItem(MenuReading, "MenuIncreaseSpeed", "&Increase Speed", "Ctrl+]");
    MenuDecreaseSpeed = addItem(MenuReading, "MenuDecreaseSpeed", "&Decrease Speed", "Ctrl+[");

    MenuHighlight = addMenu(bar, nullptr, "MenuHighlight", "Hi&ghlight");
    MenuHighlightText = addItem(MenuHighlight, "MenuHighlightText", "H&ighlight Text", "Ctrl+I");
    MenuHighlightScroll = addItem(MenuHighlight, "MenuHighlightScroll", "&Highlight and Scroll", "Ctrl+U");
    MenuHighlightSentence =
        addItem(MenuHighlight, "MenuHighlightSentence", "&Sentence and Word", "Ctrl+Shift+I");
    UntitledSeparator2 = addSeparator(MenuHighlight, "UntitledSeparator2");
    MenuNoHighlight = addItem(MenuHighlight, "MenuNoHighlight", "&No Highlight", "Ctrl+K");

    HelpMenu = addMenu(bar, nullptr, "HelpMenu", "&Help");
    MenuHelp = addItem(HelpMenu, "MenuHelp", "Hel&p", "Ctrl+Shift+H");
    MenuAbout = addItem(HelpMenu, "MenuAbout", "&About Parlavox", "Ctrl+Shift+A");

    // The Spelling Dictionary submenu runs the enabling pass on its own opening as well. Open
    // Recent only refills itself and does not run the pass.
    for (QMenu *menu : {MenuFile, MenuEdit, MenuSpellingDictionary, MenuReading, MenuHighlight, HelpMenu})
        connect(menu, &QMenu::aboutToShow, this, [this] { Event_EnableMenuItems(); });

    // Until the first enabling pass, only the items that enable themselves are on.
    for (QAction *item : menuItems()) {
        if (item->isSeparator())
            continue;
        item->setEnabled(false);
    }
    // Matching is done by object name over the whole walk, so a name in the table that no item
    // carries has no effect.
    for (const char *name : AutoEnabled)
        for (QAction *item : menuItems())
            if (item->objectName() == QLatin1String(name))
                item->setEnabled(true);
    // The menus in the bar stay open to the pass; a disabled menu could not be opened at all.
    for (QMenu *menu : {MenuFile, MenuEdit, MenuReading, MenuHighlight, HelpMenu})
        menu->menuAction()->setEnabled(true);
}

// The walk is depth-first. Each menu's own action comes first, then its items, and a submenu's
// action is added by the recursive call, so it appears once, at its place. For Edit that gives
// MenuEdit, MenuUndo, …, UntitledSeparator6, MenuSpellingDictionary, its seven languages, then
// MenuSpellCheck and the rest. The list is rebuilt on each call, and it includes whatever Open
// Recent holds at that time.
QList<QAction *> WindowMain::menuItems() const
{
    QList<QAction *> items;
    // A std::function is used because a lambda cannot call itself by name.
    std::function<void(QMenu *)> walk = [&](QMenu *menu) {
        items << menu->menuAction();
        for (QAction *item : menu->actions()) {
            if (item->menu())
                walk(item->menu());
            else
                items << item;
        }
    };
    for (QMenu *menu : {MenuFile, MenuEdit, MenuReading, MenuHighlight, HelpMenu})
        walk(menu);
    return items;
}

// route binds triggered to a forwarder through a lambda, which drops the signal's checked flag. A
// menu item therefore runs the same member as its button or command, with no arguments.
void WindowMain::wireMenuItems()
{
    // Each item's handler reports the command as handled by doing its work and nothing else.
    const auto route = [this](QAction *item, void (WindowMain::*handler)()) {
        connect(item, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    route(MenuNew, &WindowMain::NewFile);
    route(MenuOpen, &WindowMain::OpenFile);
    route(MenuSave, &WindowMain::SaveText);
    route(MenuSaveAs, &WindowMain::SaveAs);
    route(MenuPrint, &WindowMain::PrintMemo);
    route(MenuSaveToSound, &WindowMain::SaveToSound);
    route(MenuQuit, &WindowMain::PushButtonQuit_Action);
    route(MenuUndo, &WindowMain::UndoText);
    route(MenuRedo, &WindowMain::RedoText);
    // Cut and Copy are the text area's own.
    connect(EditCut, &QAction::triggered, EditFieldMemo, &QPlainTextEdit::cut);
    connect(EditCopy, &QAction::triggered, EditFieldMemo, &QPlainTextEdit::copy);
    route(EditPaste, &WindowMain::PushButtonPasteMemo_Action);
    route(MenuSelectAll, &WindowMain::PushButtonSelectAll_Action);
    route(MenuBold, &WindowMain::BoldText);
    route(MenuIncFont, &WindowMain::_MenuIncFont_Action);
    route(MenuDecFont, &WindowMain::_MenuDecFont_Action);
    route(MenuDefaultFont, &WindowMain::MenuDefaultFont_Action);
    route(MenuColor, &WindowMain::ShowColorWindow);
    for (int i = 0; i < int(MenuSpellingItems.size()); ++i)
        connect(MenuSpellingItems[size_t(i)], &QAction::triggered, this, [this, i] { _MenuSpelling_Action(i); });
    route(MenuSpellCheck, &WindowMain::SpellCheck);
    // Personal Dictionary has no forwarder on the window; it calls the spell-check session
    // directly.
    connect(MenuPersonalDictionary, &QAction::triggered, this, [this] { m_spellCheck->showPersonalDictionary(); });
    route(MenuFind, &WindowMain::FindText);
    route(MenuFindNext, &WindowMain::FindNextText);
    route(MenuReadStart, &WindowMain::ReadFromStart);
    route(MenuReadFromCursor, &WindowMain::ReadFromCursor);
    route(MenuStop, &WindowMain::StopReading);
    route(MenuReadSelection, &WindowMain::ReadSelection);
    route(MenuPause, &WindowMain::PauseReading);
    route(MenuPreviousSentence, &WindowMain::PreviousSentence);
    route(MenuNextSentence, &WindowMain::NextSentence);
    route(MenuPreviousParagraph, &WindowMain::PreviousParagraph);
    route(MenuNextParagraph, &WindowMain::NextParagraph);
    route(MenuIncreaseSpeed, &WindowMain::_MenuIncreaseSpeed_Action);
    route(MenuDecreaseSpeed, &WindowMain::_MenuDecreaseSpeed_Action);
    route(MenuHighlightText, &WindowMain::_MenuHighlightText_Action);
    route(MenuHighlightScroll, &WindowMain::_MenuHighlightScroll_Action);
    route(MenuNoHighlight, &WindowMain::_MenuNoHighlight_Action);
    route(MenuHighlightSentence, &WindowMain::_MenuHighlightSentence_Action);
    route(MenuHelp, &WindowMain::_MenuHelp_Action);
    route(MenuAbout, &WindowMain::_MenuAbout_Action);
}

void WindowMain::fillOpenRecent()
{
    // clear() removes the items of the previous opening before the current list is added.
    MenuOpenRecent->clear();
    const QStringList documents = m_documents->RecentDocumentPaths();
    if (documents.isEmpty()) {
        QAction *none = MenuOpenRecent->addAction(QStringLiteral("&No Recent Documents"));
        // The placeholder item carries no object name, so neither table matches it and it stays
        // disabled.
        none->setEnabled(false);
        return;
    }
    // Numbered 1 to 9 and 0, the number the mnemonic; the whole path shows as the tip.
    for (int i = 0; i < documents.size(); ++i) {
        const QString path = documents[i];
        // (i + 1) % 10 numbers the first nine entries 1 to 9 and the tenth 0; an eleventh entry
        // would reuse 1. Only the file name is shown, with each & doubled: "R&D.txt" shows as
        // written instead of turning D into a mnemonic.
        const QString caption = QStringLiteral("&%1  %2").arg((i + 1) % 10).arg(QFileInfo(path).fileName().replace(
                                                                                   QLatin1Char('&'), QStringLiteral("&&")));
        QAction *item = MenuOpenRecent->addAction(caption);
        // Names such as "MenuOpenRecent3" appear in neither table, so the enabling pass leaves
        // these items as they were created.
        item->setObjectName(QStringLiteral("MenuOpenRecent%1").arg(i + 1));
        item->setToolTip(path);
        item->setStatusTip(path);
        // The full path is captured by value, so the item still opens the right file after the
        // list it came from has gone.
        connect(item, &QAction::triggered, this, [this, path] { m_documents->OpenRecent(path); });
    }
}

// Undo follows HasUndoSnapshots() and Redo follows CanRedo() separately, so either one can be on
// while the other is off. Only Undo has a button to update.
void WindowMain::ApplyUndoRule()
{
    const bool canUndo = m_documents->HasUndoSnapshots();
    const QString caption = canUndo ? QStringLiteral("Undo") : QStringLiteral("Can't Undo");
    // The item keeps its mnemonic; the button and the accessible name read the plain caption.
    MenuUndo->setText(canUndo ? QStringLiteral("&Undo") : QStringLiteral("Can't &Undo"));
    MenuUndo->setEnabled(canUndo);
    PushButtonUndo->setText(caption);
    PushButtonUndo->setAccessibleName(caption);
    PushButtonUndo->setEnabled(canUndo);
    const bool canRedo = m_documents->CanRedo();
    MenuRedo->setText(canRedo ? QStringLiteral("&Redo") : QStringLiteral("Can't &Redo"));
    MenuRedo->setEnabled(canRedo);
}

// The undo rule runs first, then every item named in EnabledByPass is switched on. The pass never
// switches anything off; only ApplyUndoRule and the initial build in buildMenuBar disable items.
void WindowMain::Event_EnableMenuItems()
{
    ApplyUndoRule();
    for (const char *name : EnabledByPass)
        for (QAction *item : menuItems())
            if (item->objectName() == QLatin1String(name))
                item->setEnabled(true);
}
