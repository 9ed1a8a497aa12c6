#pragma once
#include <QAccessible>

class QItemSelection;
class QModelIndex;
class QTableView;

// A grid as a screen reader reads it: only the columns a person sees, in
// the order shown, each named by its caption; hidden columns (the keys)
// stay out of every count, index and cell. Its children are the column
// headers, then row by row the row's record selector (while shown) and its
// cells; a selector is named by the model's Qt::AccessibleTextRole.
void ReadShownColumnsOnly(QTableView* grid);

// Tells a reader that the cell at index took the focus, numbered as the
// reader counts; nothing for a cell of a hidden column.
void TellReaderOfFocus(QTableView* grid, const QModelIndex& index);
// The same for the first shown cell of each side of a selection change.
void TellReaderOfSelection(QTableView* grid, const QItemSelection& selected,
                           const QItemSelection& deselected);
