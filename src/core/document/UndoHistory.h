#pragma once

#include "document/TextMirror.h"

#include <QString>
#include <QStringView>

#include <vector>

// One replacement in a text: `removed` characters at `position` give way to `inserted`.
struct TextEdit {
    qsizetype position = 0;
    qsizetype removed = 0;
    QString inserted;

    bool changesNothing() const { return removed == 0 && inserted.isEmpty(); }
};

// The undo history of the document: to its users a list of whole-text snapshots. Entry 0 is an
// empty base entry that is never restored; entries 1 to lastIndex() are snapshots, oldest first.
// A snapshot is taken before every key press and restored, newest first, by each Undo.
//
// Nothing is stored as a whole copy per snapshot. The history follows every change of the text
// (textChanged) in a mirror of the current text, and keeps, for each snapshot, only the part
// that differs from the next newer one (for the newest, from the current text). Memory grows
// with the edits, and taking a snapshot costs no copy at all.
class UndoHistory
{
public:
    // The text changed from its previous state: `removed` characters at `position` were replaced
    // by `inserted`. Every change must be reported, in order, whoever made it.
    void textChanged(qsizetype position, qsizetype removed, QStringView inserted);

    // Appends the current text as the newest snapshot.
    void takeSnapshot();

    // The highest index of the list: 0 when only the base entry is left.
    qsizetype lastIndex() const { return m_snapshots; }

    // The replacement that turns the current text into the newest snapshot. lastIndex() > 0.
    TextEdit lastSnapshotEdit() const;
    // Removes the newest snapshot. The current text must have been made equal to it first, by
    // applying lastSnapshotEdit() and reporting that change through textChanged().
    void removeLast();

    // Cuts the list back to its base entry. The current text is kept.
    void clear();

    // The current text, as reported through textChanged().
    const TextMirror &text() const { return m_text; }

    // Entry `index` as a whole text (0 is the base entry): rebuilt by walking back from the
    // current text, so it costs a copy per step. For checking, not for editing.
    QString snapshot(qsizetype index) const;

    // Bytes held for the snapshots alone, and with the mirror of the current text.
    size_t historyBytes() const;
    size_t memoryBytes() const { return historyBytes() + m_text.memoryBytes(); }

private:
    // How one snapshot differs from the next newer text: in that text, `length` characters at
    // `position` stand where the snapshot had `original`. An inactive step means no difference.
    struct Step {
        bool active = false;
        qsizetype position = 0;
        qsizetype length = 0;
        QString original;
    };

    static void applyStep(QString &text, const Step &step);

    TextMirror m_text;
    qsizetype m_snapshots = 0;
    Step m_newest;             // current text -> newest snapshot
    std::vector<Step> m_older; // m_older[k-1]: snapshot k+1 -> snapshot k
};
