#pragma once

#include <QStyledItemDelegate>

class QListView;

// Shows every row of a list whole. A text longer than the list is wide goes on over further
// lines, broken between words, and its row grows by those lines; a row that the list could show
// only in part (cut by its bottom edge while scrolled) is left blank until it is scrolled fully
// into view (a row taller than the whole list is drawn cut rather than not at all). The rows
// keep their texts, so typing a name still finds its row.
class WrappedRowsDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // Gives `list` this delegate and what it needs besides: wrapped texts, rows of their own
    // heights, laid out again whenever the list's width changes, and scrolling by whole rows.
    static void install(QListView *list);
    // The height of a row of `lines` lines in `list`'s font, in pixels.
    static int rowHeight(const QListView *list, int lines);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    using QStyledItemDelegate::QStyledItemDelegate;
};
