#include "base/WholeRows.h"

#include "base/WrappedRowsDelegate.h"

#include <QListWidget>
#include <QScrollBar>

#include <algorithm>

void showWholeRows(QListWidget *list, int room)
{
    // What the list draws around its rows: the frame, and a horizontal scroll bar when shown.
    // (Measured from the frame: the viewport of a list not yet shown has no size of its own.)
    const QScrollBar *across = list->horizontalScrollBar();
    const int around = 2 * list->frameWidth() + (across->isVisibleTo(list) ? across->height() : 0);
    int rowsHeight = 0;
    if (qobject_cast<WrappedRowsDelegate *>(list->itemDelegate())) {
        int lines = 1;
        while (lines < 100 && WrappedRowsDelegate::rowHeight(list, lines + 1) <= room - around)
            ++lines;
        rowsHeight = WrappedRowsDelegate::rowHeight(list, lines);
    } else {
        // The rows' height follows the list's font; an empty list measures its font's line.
        const int row = list->count() > 0 ? list->sizeHintForRow(0) : list->fontMetrics().height();
        if (row <= 0)
            return;
        rowsHeight = std::max(1, (room - around) / row) * row;
    }
    const int height = rowsHeight + around;
    if (height != list->height())
        list->resize(list->width(), height);
}

void showWholeRows(QListWidget *list)
{
    showWholeRows(list, list->height());
}
