// The grid's settings: each column's layout (hidden, locked, width, fitting
// its text), which changes it allows, its record selectors and dates.
#include "controls/dbgrid.h"

#include "controls/dbgrid_internal.h"
#include "controls/handler_guard.h"
#include "controls/twips.h"

#include <QHeaderView>
#include <QScopedValueRollback>

// Grows m_layout when the column lies past its end, so a setting can be kept for a column the
// model does not have yet. Callers turn negative columns away first, because the cast to size_t
// would make them huge. The reference holds only until the next growth.
DBGrid::ColumnLayout& DBGrid::Layout(int column)
{
    if (size_t(column) >= m_layout.size())
        m_layout.resize(size_t(column) + 1);
    return m_layout[size_t(column)];
}

void DBGrid::ApplyLayout()
{
    // Stops at the shorter of the model and the stored layout, so columns without an entry keep
    // the view's own state.
    for (int c = 0; c < m_model->columnCount() && size_t(c) < m_layout.size(); ++c) {
        setColumnHidden(c, m_layout[size_t(c)].hidden);
        // A negative width means none was set, and the column keeps the width it has.
        if (m_layout[size_t(c)].widthTwips >= 0)
            setColumnWidth(c, TwipsToPixels(m_layout[size_t(c)].widthTwips));
    }
    // Typing must reach a cell the user can see.
    const QModelIndex current = currentIndex();
    if (current.isValid() && isColumnHidden(current.column())) {
        const QScopedValueRollback busy(m_busy, true);
        setCurrentIndex(m_model->index(current.row(), FirstVisibleColumn()));
    }
}

int DBGrid::FirstVisibleColumn() const
{
    // Searches in the model's column order, not the order on screen. The 0 below also comes back
    // when every column is hidden.
    for (int c = 0; c < m_model->columnCount(); ++c)
        if (!isColumnHidden(c))
            return c;
    return 0;
}

void DBGrid::setColumnVisible(int column, bool visible)
{
    if (column < 0)
        return;
    Layout(column).hidden = !visible;
    ApplyLayout();
}

void DBGrid::setColumnLocked(int column, bool locked)
{
    if (column >= 0)
        Layout(column).locked = locked;
}

void DBGrid::setColumnWidthTwips(int column, int twips)
{
    // Negative twips are refused because ApplyLayout reads them as no width set.
    if (column < 0 || twips < 0)
        return;
    Layout(column).widthTwips = twips;
    ApplyLayout();
}

bool DBGrid::ColumnVisible(int column) const
{
    // A column without an entry counts as visible.
    return size_t(column) >= m_layout.size() || !m_layout[size_t(column)].hidden;
}

void DBGrid::setColumnFitsText(int column, bool fits)
{
    if (column < 0)
        return;
    Layout(column).fitsText = fits;
    viewport()->update();
}

bool DBGrid::ColumnFitsText(int column) const
{
    return size_t(column) < m_layout.size() && m_layout[size_t(column)].fitsText;
}

bool DBGrid::ColumnLocked(int column) const
{
    return size_t(column) < m_layout.size() && m_layout[size_t(column)].locked;
}

int DBGrid::ColumnWidthTwips(int column) const
{
    // Without a stored width the answer is the view's present one, turned from pixels into twips.
    if (size_t(column) < m_layout.size() && m_layout[size_t(column)].widthTwips >= 0)
        return m_layout[size_t(column)].widthTwips;
    return PixelsToTwips(columnWidth(column));
}

void DBGrid::setAllowAddNew(bool allow)
{
    if (allow == m_allowAddNew)
        return;
    // The row is discarded while the old setting still holds; the flag changes only inside the
    // function handed to Reload.
    RunGuarded([this] { DiscardRow(); });
    Reload([&] { m_allowAddNew = allow; });
}

void DBGrid::setAllowDelete(bool allow) { m_allowDelete = allow; }

void DBGrid::setAllowUpdate(bool allow) { m_allowUpdate = allow; }

void DBGrid::setAllowRowResizing(bool allow)
{
    verticalHeader()->setSectionResizeMode(allow ? QHeaderView::Interactive : QHeaderView::Fixed);
}

void DBGrid::setRecordSelectors(bool shown) { verticalHeader()->setVisible(shown); }

void DBGrid::setDateText(std::function<QString(const QDate&)> dateText)
{
    m_dateText = std::move(dateText);
    viewport()->update();
}
