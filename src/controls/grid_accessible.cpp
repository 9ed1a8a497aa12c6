/*
 * Presents a table view to screen readers as a table made of its shown columns only.
 * ReadShownColumnsOnly marks a grid with a property, and the factory then gives that grid a
 * GridAccessible, which makes header and cell parts on request and keeps them by row and column.
 * Child numbers, column numbers and events all rest on the layout worked out afresh from the grid
 * at each question, so hiding or moving a column needs no bookkeeping here. The parts hold only a
 * position and read the model when asked. When rows or columns come or go, the parts made so far
 * are deleted.
 */
#include "controls/grid_accessible.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QItemSelection>
#include <QPointer>
#include <QTableView>

namespace {

constexpr char kShownOnly[] = "daybrookReadShownColumnsOnly";

// The columns a person sees, left to right.
QList<int> ShownColumns(const QTableView* grid)
{
    // Walks the header by place on screen and turns each place into the model's column, so columns
    // the user has moved are read in the order they are seen.
    QList<int> shown;
    const QHeaderView* header = grid->horizontalHeader();
    if (!grid->model())
        return shown;
    for (int at = 0; at < header->count(); ++at)
        if (const int column = header->logicalIndex(at); !grid->isColumnHidden(column))
            shown << column;
    return shown;
}

// Where each part stands among the grid's children: the column headers,
// then row by row the row's header (while record selectors show) and its
// cells. at is a cell's place among the shown columns.
struct Layout {
    QList<int> shown;
    int rowHeaders = 0; // 1 or 0
    // With columns 0, 2 and 3 shown and row headers on, Width is 4 and two rows give 3 + 2 * 4 =
    // 11 children. Row 1 has its header at 3 + 4 = 7 and its last cell at 7 + 1 + 2 = 10.
    int Width() const { return int(shown.size()) + rowHeaders; }
    // No shown columns means no children at all, not even row headers. GridAccessible::child
    // relies on this, as Width could then be 0 and it divides by Width.
    int Count(int rows) const { return shown.isEmpty() ? 0 : int(shown.size()) + rows * Width(); }
    int RowHeaderAt(int row) const { return int(shown.size()) + row * Width(); }
    int CellAt(int row, int at) const { return RowHeaderAt(row) + rowHeaders + at; }
};

Layout LayoutOf(const QTableView* grid)
{
    // isHidden tells whether the header itself was hidden; isVisible would also be false while the
    // grid is not yet on the screen.
    return {ShownColumns(grid), grid->verticalHeader()->isHidden() ? 0 : 1};
}

// What a cell and a header have alike: a part of the grid without
// children of its own, read, not written.
class GridPart : public QAccessibleInterface {
public:
    explicit GridPart(QTableView* grid) : m_grid(grid) {}

    // A part has no QObject of its own, so events name it by the grid and a child number, as Tell
    // does.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_grid ? m_grid->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_grid.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    // Becomes null when the grid is destroyed, which the isValid of both kinds of part checks
    // before touching it.
    QPointer<QTableView> m_grid;
};

// The cell at a row and column of the model, whatever that place holds: Qt
// tells of rows coming or going only while a reader listens (dropping the
// cells it holds), so a cell kept by its model index could stand on
// another row.
class GridCell : public GridPart, public QAccessibleTableCellInterface {
public:
    // Row and column are the model's and must not be negative, since isValid checks only their
    // upper ends. Made keeps -1 for headers.
    GridCell(QTableView* grid, int row, int column) : GridPart(grid), m_row(row), m_column(column)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast picks the right base before the pointer becomes void*. With two base classes
        // their addresses differ, and a plain this would point at the wrong one.
        return type == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }
    bool isValid() const override
    {
        // Asked anew each time, because the model may have shrunk or the column been hidden since
        // the cell was made.
        return m_grid && m_grid->model() && m_row < m_grid->model()->rowCount() &&
               m_column < m_grid->model()->columnCount() && !m_grid->isColumnHidden(m_column);
    }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        if (t == QAccessible::Name) {
            // The model can give a spoken text that differs from the one drawn; an empty one falls
            // back to the drawn text.
            const QString spoken = Index().data(Qt::AccessibleTextRole).toString();
            return spoken.isEmpty() ? Index().data(Qt::DisplayRole).toString() : spoken;
        }
        if (t == QAccessible::Description)
            return Index().data(Qt::AccessibleDescriptionRole).toString();
        return {};
    }
    QRect rect() const override
    {
        if (!isValid())
            return {};
        // visualRect counts from the viewport's corner while readers expect screen coordinates,
        // hence the shift below.
        const QRect cell = m_grid->visualRect(Index());
        if (cell.isNull())
            return {};
        return cell.translated(m_grid->viewport()->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid())
            return state;
        const QRect shown(m_grid->viewport()->mapToGlobal(QPoint(0, 0)),
                          m_grid->viewport()->size());
        // A cell scrolled out of the viewport is invisible too, and so is one whose rect is empty,
        // since an empty rectangle intersects nothing.
        state.invisible = !m_grid->isVisible() || !shown.intersects(rect());
        state.selected = isSelected();
        // The current cell of a grid the focus is not in is no focus.
        state.focused = m_grid->hasFocus() && m_grid->currentIndex() == Index();
        const Qt::ItemFlags flags = Index().flags();
        state.selectable = state.focusable = bool(flags & Qt::ItemIsSelectable);
        state.editable = bool(flags & Qt::ItemIsEditable);
        state.readOnly = !state.editable;
        return state;
    }

    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    int columnIndex() const override
    {
        // The place among the shown columns, not the model's number: with column 1 hidden, the
        // model's column 2 answers 1. CellAt and cellAt count the same way.
        return isValid() ? ShownColumns(m_grid).indexOf(m_column) : -1;
    }
    int rowIndex() const override { return isValid() ? m_row : -1; }
    bool isSelected() const override
    {
        return isValid() && m_grid->selectionModel()->isSelected(Index());
    }
    QAccessibleInterface* table() const override { return parent(); }

private:
    // Only for use after isValid, since it reaches through m_grid and its model unchecked.
    QModelIndex Index() const { return m_grid->model()->index(m_row, m_column); }

    int m_row, m_column;
};

// A column's caption above its cells, or a row's record selector, named
// by what its mark means.
class GridHeader : public GridPart {
public:
    // The section is the model's column or row number, not a place on the screen.
    GridHeader(QTableView* grid, Qt::Orientation orientation, int section)
        : GridPart(grid), m_orientation(orientation), m_section(section)
    {
    }

    bool isValid() const override
    {
        if (!m_grid || !m_grid->model())
            return false;
        if (m_orientation == Qt::Horizontal)
            return m_section < m_grid->model()->columnCount() && !m_grid->isColumnHidden(m_section);
        // Row headers drop out of the children when the record selectors are hidden, so such a
        // part is no longer valid. A column header stays valid even under a hidden header bar, but
        // has no rectangle and counts as invisible.
        return m_section < m_grid->model()->rowCount() && !Header()->isHidden();
    }
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !isValid())
            return {};
        const QAbstractItemModel* model = m_grid->model();
        const QVariant spoken = model->headerData(m_section, m_orientation, Qt::AccessibleTextRole);
        // Only a missing spoken text falls back to the drawn one. An empty text the model does
        // supply is kept, unlike in GridCell::text.
        return (spoken.isValid() ? spoken : model->headerData(m_section, m_orientation)).toString();
    }
    QRect rect() const override
    {
        const QHeaderView* header = Header();
        if (!isValid() || header->isHidden())
            return {};
        // Already takes scrolling into account, so mapping it from the header gives the place on
        // the screen.
        const int at = header->sectionViewportPosition(m_section);
        const int size = header->sectionSize(m_section);
        return m_orientation == Qt::Horizontal
                   ? QRect(header->mapToGlobal(QPoint(at, 0)), QSize(size, header->height()))
                   : QRect(header->mapToGlobal(QPoint(0, at)), QSize(header->width(), size));
    }
    QAccessible::Role role() const override
    {
        return m_orientation == Qt::Horizontal ? QAccessible::ColumnHeader : QAccessible::RowHeader;
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !isValid() || !m_grid->isVisible() || Header()->isHidden();
        return state;
    }

    Qt::Orientation orientation() const { return m_orientation; }
    int section() const { return m_section; }

private:
    QHeaderView* Header() const
    {
        return m_orientation == Qt::Horizontal ? m_grid->horizontalHeader()
                                               : m_grid->verticalHeader();
    }

    Qt::Orientation m_orientation;
    int m_section;
};

// The grid itself as the reader sees it. It answers both as a tree of numbered children and as a
// table of rows and columns, and both ways hand out the same parts through Made.
class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit GridAccessible(QTableView* grid) : QAccessibleWidget(grid, QAccessible::Table) {}
    // The parts are registered with Qt, which would keep them after the grid's interface has gone.
    ~GridAccessible() override { Forget(); }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The base class does not know of the table interface added here, so it is answered first
        // and everything else is passed on.
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    int childCount() const override { return LayoutOf(Grid()).Count(rowCount()); }
    QAccessibleInterface* child(int index) const override
    {
        const Layout layout = LayoutOf(Grid());
        // Also covers a grid with no shown columns, whose count is 0, before the division by Width
        // below.
        if (index < 0 || index >= layout.Count(rowCount()))
            return nullptr;
        if (index < layout.shown.size())
            return Made(-1, layout.shown[index]);
        // The reverse of CellAt. With columns 0, 2 and 3 shown and row headers on, child 8 gives 8
        // - 3 = 5, so row 5 / 4 = 1 and place 5 % 4 - 1 = 0, the cell in column 0. Child 7 gives
        // place -1, the header of row 1.
        const int row = (index - int(layout.shown.size())) / layout.Width();
        const int at = (index - int(layout.shown.size())) % layout.Width() - layout.rowHeaders;
        return at < 0 ? Made(row, -1) : Made(row, layout.shown[at]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const Layout layout = LayoutOf(Grid());
        // Parts whose row is gone or whose column is hidden stop here, so the lookups below find a
        // place for what remains.
        if (!child || !child->isValid())
            return -1;
        if (const auto* header = dynamic_cast<const GridHeader*>(child))
            return header->orientation() == Qt::Horizontal
                       ? int(layout.shown.indexOf(header->section()))
                       : layout.RowHeaderAt(header->section());
        if (const auto* cell = dynamic_cast<const GridCell*>(child))
            return layout.CellAt(cell->rowIndex(), cell->columnIndex());
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // indexAt expects viewport coordinates, so the screen point is converted first. The answer
        // is a cell or nothing, never a header.
        const QModelIndex index = Grid()->indexAt(Grid()->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() && !Grid()->isColumnHidden(index.column())
                   ? Made(index.row(), index.column())
                   : nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        // The current cell is given whether or not the grid has the keyboard focus; the cell's own
        // state tells the two apart.
        const QModelIndex current = Grid()->currentIndex();
        return current.isValid() && !Grid()->isColumnHidden(current.column())
                   ? Made(current.row(), current.column())
                   : nullptr;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        // The column asked for is a place among the shown ones and is turned into the model's
        // column for Made.
        const QList<int> shown = ShownColumns(Grid());
        if (row < 0 || row >= rowCount() || column < 0 || column >= shown.size())
            return nullptr;
        return Made(row, shown[column]);
    }
    int columnCount() const override { return ShownColumns(Grid()).size(); }
    int rowCount() const override { return Grid()->model() ? Grid()->model()->rowCount() : 0; }
    QString columnDescription(int column) const override
    {
        const QList<int> shown = ShownColumns(Grid());
        return column >= 0 && column < shown.size()
                   ? Grid()->model()->headerData(shown[column], Qt::Horizontal).toString()
                   : QString();
    }
    QString rowDescription(int row) const override
    {
        // Asks for the spoken text of the row's header, as GridHeader does, but without its
        // fallback to the drawn one.
        return Grid()->model() ? Grid()
                                     ->model()
                                     ->headerData(row, Qt::Vertical, Qt::AccessibleTextRole)
                                     .toString()
                               : QString();
    }

    int selectedCellCount() const override { return SelectedShown().size(); }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells;
        for (const QModelIndex& index : SelectedShown())
            cells << Made(index.row(), index.column());
        return cells;
    }
    int selectedColumnCount() const override { return selectedColumns().size(); }
    int selectedRowCount() const override { return selectedRows().size(); }
    QList<int> selectedColumns() const override
    {
        QList<int> columns;
        // Counts by place among the shown columns, as isColumnSelected expects, and each check may
        // walk every row.
        for (int c = 0; c < columnCount(); ++c)
            if (isColumnSelected(c))
                columns << c;
        return columns;
    }
    QList<int> selectedRows() const override
    {
        QList<int> rows;
        for (int r = 0; r < rowCount(); ++r)
            if (isRowSelected(r))
                rows << r;
        return rows;
    }
    // A row or column counts as selected when all of its shown cells are.
    bool isColumnSelected(int column) const override
    {
        const QList<int> shown = ShownColumns(Grid());
        // Without the test for no rows, the loop below would find nothing unselected and call the
        // column of an empty grid selected.
        if (column < 0 || column >= shown.size() || rowCount() == 0)
            return false;
        for (int r = 0; r < rowCount(); ++r)
            if (!Grid()->selectionModel()->isSelected(Grid()->model()->index(r, shown[column])))
                return false;
        return true;
    }
    bool isRowSelected(int row) const override
    {
        const QList<int> shown = ShownColumns(Grid());
        // With no shown columns the loop would likewise find nothing unselected and report the row
        // as selected.
        if (row < 0 || row >= rowCount() || shown.isEmpty())
            return false;
        for (const int column : shown)
            if (!Grid()->selectionModel()->isSelected(Grid()->model()->index(row, column)))
                return false;
        return true;
    }
    // The grid's rows are chosen by moving to them, not by a reader's command.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }

    void modelChange(QAccessibleTableModelChangeEvent* event) override
    {
        // Rows came or went: the cells a reader holds stand elsewhere now.
        if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged)
            Forget();
    }

private:
    QTableView* Grid() const { return static_cast<QTableView*>(widget()); }

    QModelIndexList SelectedShown() const
    {
        QModelIndexList shown;
        // The selection model also lists cells in hidden columns, for instance when a whole row is
        // selected; they must not be counted or read out.
        for (const QModelIndex& index : Grid()->selectionModel()->selectedIndexes())
            if (!Grid()->isColumnHidden(index.column()))
                shown << index;
        return shown;
    }

    // The cell, the column's header for row -1, the row's for column -1;
    // made once and kept for its id.
    QAccessibleInterface* Made(int row, int column) const
    {
        // Key (-1, 2) is the header of column 2, (3, -1) the header of row 3 and (3, 2) a cell.
        // The column is the model's, so a part keeps its key when columns are moved.
        const auto key = qMakePair(row, column);
        // An id whose interface no longer exists falls through, and the new part's id replaces it
        // under the same key.
        if (const auto id = m_made.constFind(key); id != m_made.constEnd())
            if (QAccessibleInterface* made = QAccessible::accessibleInterface(*id))
                return made;
        QAccessibleInterface* made;
        if (row < 0)
            made = new GridHeader(Grid(), Qt::Horizontal, column);
        else if (column < 0)
            made = new GridHeader(Grid(), Qt::Vertical, row);
        else
            made = new GridCell(Grid(), row, column);
        // Registering hands the part to Qt, so it is deleted by id in Forget and never directly.
        m_made.insert(key, QAccessible::registerAccessibleInterface(made));
        return made;
    }

    void Forget()
    {
        // Pointers given out earlier are dead after this; the next request makes new parts.
        for (const QAccessible::Id id : std::as_const(m_made))
            QAccessible::deleteAccessibleInterface(id);
        m_made.clear();
    }

    // Mutable because the const questions a reader asks fill it as they go.
    mutable QHash<QPair<int, int>, QAccessible::Id> m_made;
};

// The grid's child at index as a list of one; none for no such child.
QList<QAccessibleInterface*> OneChild(const QAccessibleInterface* grid, int index)
{
    // Goes through the grid's child, so a header got from a cell is the same object as the one
    // reached by number.
    QAccessibleInterface* child = grid ? grid->child(index) : nullptr;
    return child ? QList<QAccessibleInterface*>{child} : QList<QAccessibleInterface*>{};
}

QList<QAccessibleInterface*> GridCell::columnHeaderCells() const
{
    // Column headers are the grid's first children, so a cell's place among the shown columns is
    // also its header's child number.
    return isValid() ? OneChild(parent(), columnIndex()) : QList<QAccessibleInterface*>{};
}

QList<QAccessibleInterface*> GridCell::rowHeaderCells() const
{
    const Layout layout = LayoutOf(m_grid);
    return isValid() && layout.rowHeaders ? OneChild(parent(), layout.RowHeaderAt(rowIndex()))
                                          : QList<QAccessibleInterface*>{};
}

QAccessibleInterface* GridFactory(const QString&, QObject* object)
{
    auto* grid = qobject_cast<QTableView*>(object);
    // Qt may ask about any object. A null answer leaves all but the marked table views to Qt's own
    // interfaces.
    return grid && grid->property(kShownOnly).toBool() ? new GridAccessible(grid) : nullptr;
}

void Tell(QTableView* grid, const QModelIndex& index, QAccessible::Event type)
{
    const Layout layout = LayoutOf(grid);
    // Both an invalid index and one in a hidden column end as -1, and then no event is sent. With
    // columns 0 and 2 shown, column 2 is place 1 and column 1 is -1.
    const int at = index.isValid() ? int(layout.shown.indexOf(index.column())) : -1;
    if (at < 0)
        return;
    QAccessibleEvent event(grid, type);
    // The child number must agree with GridAccessible::child, through which the reader finds the
    // cell; both use Layout.
    event.setChild(layout.CellAt(index.row(), at));
    QAccessible::updateAccessibility(&event);
}

// The first cell of selection that a person can see.
QModelIndex FirstShown(const QTableView* grid, const QItemSelection& selection)
{
    // Follows the selection's own order, which need not start at the leftmost column on screen.
    for (const QModelIndex& index : selection.indexes())
        if (!grid->isColumnHidden(index.column()))
            return index;
    return {};
}

} // namespace

void ReadShownColumnsOnly(QTableView* grid)
{
    // Being static, it installs the factory at the first call only, however many grids are set up.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(GridFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    // Must come before the query below: that may call the factory, which reads this property. If
    // no interface existed yet, the query makes ours and it is kept.
    grid->setProperty(kShownOnly, true);
    // Qt may have made the table view's own interface while the grid was
    // being built: that one gives way to ours.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(grid);
        made && !dynamic_cast<GridAccessible*>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void TellReaderOfFocus(QTableView* grid, const QModelIndex& index)
{
    // Without a listening reader the layout is not even worked out, which keeps moving about the
    // grid cheap.
    if (QAccessible::isActive())
        Tell(grid, index, QAccessible::Focus);
}

void TellReaderOfSelection(QTableView* grid, const QItemSelection& selected,
                           const QItemSelection& deselected)
{
    if (!QAccessible::isActive())
        return;
    // At most one event each way, however many cells changed, so a selected row is not announced
    // cell by cell. An empty selection gives an invalid index, which Tell ignores.
    Tell(grid, FirstShown(grid, selected), QAccessible::SelectionAdd);
    Tell(grid, FirstShown(grid, deselected), QAccessible::SelectionRemove);
}
