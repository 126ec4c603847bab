#pragma once

#include "ElasticDialog.h"

#include <QPointer>
#include <QTimer>

class ActivityWheel;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class SpellCheckCourse;

// "Spell Check": the misspelled word, a line of context, the suggestions and the four word
// actions. One is made for every check and discarded when it closes. The course of the check
// (which word comes next, what each action does to the text) is the SpellCheckCourse it is
// given; the window only shows it and routes the buttons there.
class OrthexInterfaceWnd : public ElasticDialog
{
    Q_OBJECT
public:
    // `course` is the check this dialog shows; its buttons act on it.
    explicit OrthexInterfaceWnd(SpellCheckCourse &course, QWidget *parent = nullptr);

    // True while the suggestion list is being filled, so that its selection changes are not
    // taken for the person's.
    bool gLoadingLst = false;

    QLabel *foundFld = nullptr;
    QLineEdit *theWordEF = nullptr;
    QPushButton *addBtn = nullptr;
    QToolButton *DisclosureTriangle1 = nullptr;
    QLabel *contextFld = nullptr;
    ActivityWheel *activityWheel = nullptr;
    QLabel *suggestionFld = nullptr;
    QListWidget *suggestionsLst = nullptr;
    QLabel *replaceFld = nullptr;
    QLineEdit *replacementEF = nullptr;
    QPushButton *cancelBtn = nullptr;
    QPushButton *skipBtn = nullptr;
    QPushButton *ignoreBtn = nullptr;
    QPushButton *replaceBtn = nullptr;
    // Marks the 200 ms after a change of the suggestion selection: a click on a row within them
    // completes a double click.
    QTimer dblClickTmr;

    // Opening, before the window is first shown: it moves to where the engine placed it, then
    // runs the first search, or says that there is no dictionary and closes. False when closed.
    bool Event_Open();

    // The finished state: "spell check complete", and only "Done" left to press.
    void completeSpelling();
    // Cancel, Skip and Ignore on or off (Add Word and Replace keep their state).
    void toggleControlEnable(bool flag);
    // The busy indicator shown (and drawn at once) or hidden.
    void toggleProgress(bool flag);

    // The word shown, the context line and the suggestion rows (none: "no suggestions").
    void showWord(const QString &word, const QString &context, const QStringList &suggestions);

    void replaceBtn_Action();
    void skipBtn_Action();
    void ignoreBtn_Action();
    void addBtn_Action();
    void suggestionsLst_SelectionChanged();
    // A press on a row of the list, before the list handles it: true when it completed a double
    // click and replaced the word.
    bool suggestionsLst_CellClick();
    void replacementEF_SelChange();
    void DisclosureTriangle1_Action(bool open);

protected:
    void Event_Resizing() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_suggestionsViewport = nullptr; // suggestionsLst's, whose clicks choose a suggestion
    void buildForm();
    void wire();
    // The controls that move down when the context line is shown and up when it is folded away.
    QList<QWidget *> belowContext() const;

    SpellCheckCourse &m_course;
    bool m_swallowClick = false;           // the rest of a double click that replaced a word
    QPointer<QWidget> m_focusBeforeSearch; // a button disabled by a search while it had the focus
};
