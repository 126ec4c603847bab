#pragma once

class QListWidget;

// Trims `list` (already laid out) to the height of the whole rows that fit in it, so that no row
// is shown cut through; at least one row stays. The list keeps its top edge.
void showWholeRows(QListWidget *list);
