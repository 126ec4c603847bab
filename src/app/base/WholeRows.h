#pragma once

class QListWidget;

// Trims `list` (already laid out) to the height of the whole rows that fit in `room` pixels (its
// height as laid out, frame included), so that no row is shown cut through; at least one row
// stays. The list keeps its top edge. A list whose long rows wrap (WrappedRowsDelegate) keeps
// room for whole lines: any rows with that many lines in all fit, the tallest row among them.
void showWholeRows(QListWidget *list, int room);
// The same within the list's present height.
void showWholeRows(QListWidget *list);
