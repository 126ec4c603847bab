#include "base/WholeRows.h"

#include <QListWidget>
#include <QScrollBar>

#include <algorithm>

void showWholeRows(QListWidget *list)
{
    // The rows' height follows the list's font; an empty list measures its font's line.
    const int row = list->count() > 0 ? list->sizeHintForRow(0) : list->fontMetrics().height();
    if (row <= 0)
        return;
    // What the list draws around its rows: the frame, and a horizontal scroll bar when shown.
    // (Measured from the frame: the viewport of a list not yet shown has no size of its own.)
    const QScrollBar *across = list->horizontalScrollBar();
    const int around = 2 * list->frameWidth() + (across->isVisibleTo(list) ? across->height() : 0);
    const int rows = std::max(1, (list->height() - around) / row);
    const int height = rows * row + around;
    if (height != list->height())
        list->resize(list->width(), height);
}
