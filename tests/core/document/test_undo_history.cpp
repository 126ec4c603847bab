#include "document/UndoHistory.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <random>

namespace {

// A text area as the history sees it: every change is reported, a key press takes a snapshot
// before the key acts, and Undo applies the history's edit as any other change.
struct Editor {
    QString text;
    UndoHistory history;

    void change(qsizetype position, qsizetype removed, const QString &inserted)
    {
        text.replace(position, removed, inserted);
        history.textChanged(position, removed, inserted);
    }
    void key(qsizetype position, qsizetype removed, const QString &inserted)
    {
        history.takeSnapshot();
        change(position, removed, inserted);
    }
    void type(const QString &letters)
    {
        for (QChar c : letters)
            key(text.size(), 0, QString(c));
    }
    void setText(const QString &newText) { change(0, text.size(), newText); }
    bool undo()
    {
        if (history.lastIndex() == 0)
            return false;
        const TextEdit edit = history.lastSnapshotEdit();
        change(edit.position, edit.removed, edit.inserted);
        history.removeLast();
        return true;
    }
};

TEST(UndoHistory, EachUndoStepsBackOneKeyPress)
{
    Editor e;
    e.type(QStringLiteral("abc"));
    EXPECT_EQ(e.history.lastIndex(), 3);
    QStringList seen;
    while (e.undo())
        seen << e.text;
    EXPECT_EQ(seen, (QStringList{QStringLiteral("ab"), QStringLiteral("a"), QString()}));
    EXPECT_EQ(e.history.lastIndex(), 0);
    EXPECT_FALSE(e.undo());
}

TEST(UndoHistory, KeyThatChangesNothingStillRecordsASnapshot)
{
    Editor e;
    e.type(QStringLiteral("hi"));
    e.history.takeSnapshot(); // an arrow key
    EXPECT_EQ(e.history.lastIndex(), 3);
    EXPECT_TRUE(e.history.lastSnapshotEdit().changesNothing());
    ASSERT_TRUE(e.undo());
    EXPECT_EQ(e.text, QStringLiteral("hi"));
    ASSERT_TRUE(e.undo());
    EXPECT_EQ(e.text, QStringLiteral("h"));
}

// Changes made without a key (paste, drop, cut by button) add no snapshot: the next Undo goes
// back to the text before the last key press, taking them with it.
TEST(UndoHistory, UndoAfterChangesWithoutKeysReturnsToTheLastKeyPress)
{
    Editor e;
    e.type(QStringLiteral("ab"));
    e.change(0, 0, QStringLiteral("pasted "));
    e.change(e.text.size(), 0, QStringLiteral(" dropped\nfile"));
    e.change(2, 3, QString());
    ASSERT_TRUE(e.undo());
    EXPECT_EQ(e.text, QStringLiteral("a"));
}

TEST(UndoHistory, ClearKeepsTheTextAndForgetsTheSnapshots)
{
    Editor e;
    e.type(QStringLiteral("xyz"));
    e.history.clear();
    EXPECT_EQ(e.history.lastIndex(), 0);
    EXPECT_EQ(e.history.text().toString(), QStringLiteral("xyz"));
    e.setText(QString());
    e.type(QStringLiteral("q"));
    ASSERT_TRUE(e.undo());
    EXPECT_EQ(e.text, QString());
    EXPECT_FALSE(e.undo());
}

// The history against a literal list of full copies, through long random runs of key presses,
// changes without keys, whole-text replacements, Undo and cutting back.
class UndoHistoryAgainstFullCopies : public ::testing::TestWithParam<unsigned> {};

TEST_P(UndoHistoryAgainstFullCopies, RestoresExactlyWhatAFullCopyWould)
{
    std::mt19937 random(GetParam());
    const auto pick = [&random](qsizetype bound) {
        return std::uniform_int_distribution<qsizetype>(0, bound)(random);
    };
    const auto someText = [&](qsizetype maxLength) {
        QString s;
        const qsizetype length = pick(maxLength);
        for (qsizetype i = 0; i < length; ++i)
            s += QChar(u"ab \nxé😀"[pick(7)]); // includes half of a surrogate pair at times
        return s;
    };

    Editor e;
    QStringList copies{QString()}; // entry 0: the base entry
    for (int step = 0; step < 3000; ++step) {
        const qsizetype position = pick(e.text.size());
        const qsizetype removed = pick(std::min<qsizetype>(e.text.size() - position, 4));
        switch (pick(9)) {
        case 0: case 1: case 2: case 3: // a key that types or deletes
            copies << e.text;
            e.key(position, removed, someText(2));
            break;
        case 4: // a key that changes nothing
            copies << e.text;
            e.history.takeSnapshot();
            break;
        case 5: // paste, cut or drop
            e.change(position, removed, someText(12));
            break;
        case 6:
            if (pick(20) == 0) {
                e.setText(someText(30));
            } else if (pick(30) == 0) {
                e.history.clear();
                copies = QStringList{QString()};
            }
            break;
        default:
            if (copies.size() > 1) {
                ASSERT_TRUE(e.undo());
                ASSERT_EQ(e.text, copies.takeLast()) << "step " << step;
            } else {
                ASSERT_FALSE(e.undo());
            }
        }
        ASSERT_EQ(e.history.lastIndex(), copies.size() - 1);
        ASSERT_EQ(e.history.text().toString(), e.text);
        if (step % 500 == 0) {
            for (qsizetype i = 1; i < copies.size(); ++i)
                ASSERT_EQ(e.history.snapshot(i), copies[i]) << "entry " << i << " at step " << step;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, UndoHistoryAgainstFullCopies, ::testing::Values(1u, 2u, 3u, 42u, 1234u));

// Key presses in a large text cost memory in proportion to what they change, not to the text.
TEST(UndoHistory, MemoryGrowsWithTheEditsNotWithTheText)
{
    Editor e;
    e.setText(QString(1'000'000, u'w'));
    for (int i = 0; i < 2000; ++i)
        e.key(500'000 + i, 0, QStringLiteral("k"));
    EXPECT_LT(e.history.historyBytes(), size_t(2000 * 200));
    for (int i = 0; i < 2000; ++i)
        ASSERT_TRUE(e.undo());
    EXPECT_EQ(e.text, QString(1'000'000, u'w'));
}

} // namespace
