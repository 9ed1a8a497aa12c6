#pragma once
#include "platform/dates.h"

#include <QPointer>
#include <QTableView>
#include <functional>
#include <memory>
#include <vector>

class DataControl;
class Recordset;
class RecordsetTableModel;

// A grid over a data control's record set. The grid's current row and the
// record set's current row are one: moving either moves the other. A row
// the user changes is written when the user leaves it, presses Enter, goes
// to another control of the window, or the record set is moved from
// elsewhere; Esc discards the change. With AllowAddNew the last row (marked
// *) takes a new row; while it is current the record set stands after its
// last row.
//
// Tab and Shift+Tab go from cell to cell within the current row and, past
// its first or last cell, on to the window's other controls; the row stays
// current. Coming in by either key lands on the row's first cell. Del on
// the current row (or a selected one) asks to delete it.
//
// Cells show dates as M/d/yyyy (unless given another form), Booleans as
// True/False and Null as nothing; an emptied cell is written as Null.
//
// A screen reader meets only the shown columns (controls/grid_accessible.h).
class DBGrid : public QTableView {
    Q_OBJECT
public:
    explicit DBGrid(const QString& name, QWidget* parent = nullptr);

    void setDataSource(DataControl* source);

    // Columns by index, as the record set orders them. The layout stays
    // with the index across re-reads.
    void setColumnVisible(int column, bool visible);
    void setColumnLocked(int column, bool locked);
    void setColumnWidthTwips(int column, int twips);
    // A text too wide for its cell is drawn in smaller letters, not cut.
    void setColumnFitsText(int column, bool fits);
    bool ColumnFitsText(int column) const;
    bool ColumnVisible(int column) const;
    bool ColumnLocked(int column) const;
    int ColumnWidthTwips(int column) const;
    // Sets a cell of the current row as if typed, starting the row's change
    // (the add-new notification's way to fill hidden columns).
    void setColumnText(int column, const QString& text);

    // At start: changing rows allowed, adding and deleting not; record
    // selectors shown; rows resizable.
    void setAllowAddNew(bool allow);
    void setAllowDelete(bool allow);
    void setAllowUpdate(bool allow);
    void setAllowRowResizing(bool allow);
    void setRecordSelectors(bool shown);
    void setDateText(std::function<QString(const QDate&)> dateText);

    // Writes the row the user changed, with what is typed in an open cell;
    // false when BeforeUpdate kept it back (the row stays as typed).
    bool WritePendingRow();

signals:
    // The user began a new row: the record set is in AddNew.
    void OnAddNew();
    // Del on a selected row; setting *cancel keeps the row.
    void BeforeDelete(bool* cancel);
    // The changed row is about to be written (its values readable in the
    // record set); setting *cancel keeps it unwritten and the grid on it.
    void BeforeUpdate(bool* cancel);
    // The user typed into a cell (a key that changed its text).
    void Typing();

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    friend class RecordsetTableModel;
    friend class GridDelegate;
    enum class Change { None, Edit, AddNew };
    struct ColumnLayout {
        bool hidden = false;
        bool locked = false;
        int widthTwips = -1; // -1: the grid's own width
        bool fitsText = false;
    };

    void AttachRecordset();
    void RecordsetRowsChanged();
    void RecordsetMoved();
    void FocusMoved(QWidget* now);
    bool ReaderFollows() const;

    // The pending change of the current row.
    void BeginChange();
    bool SetCell(int row, int column, const QString& text);
    bool WriteRow(); // false when BeforeUpdate kept the row
    // From the last row, Down and Enter go on to the * row's first column.
    bool OnToAddRow();
    void DiscardRow();
    void WriteBeforeOutsideMove();
    void DeleteCurrentRow();

    // Row numbers: the record set's rows, then the row being added, then *.
    int RealRows() const;
    int AddRow() const; // -1 without one
    bool Editable(int row, int column) const;

    void MoveRecordsetTo(int row);
    void FollowRecordset();
    // Reads every row again around change, dropping a change of the user's.
    void Reload(const std::function<void()>& change);
    void ApplyLayout();
    int FirstVisibleColumn() const;
    ColumnLayout& Layout(int column);

    QPointer<DataControl> m_source;
    QPointer<QWidget> m_editor; // the cell editor open now, if any
    std::shared_ptr<Recordset> m_rs;
    RecordsetTableModel* m_model;
    std::vector<ColumnLayout> m_layout;
    bool m_allowAddNew = false;
    bool m_allowDelete = false;
    bool m_allowUpdate = true;
    std::function<QString(const QDate&)> m_dateText = ShortDate;

    Change m_change = Change::None;
    int m_changeRow = -1;
    // The grid itself is moving or writing the record set: its signals are
    // echoes, not news.
    bool m_busy = false;
    // The base is moving the current cell: it closes an open editor, and the
    // row is written (or kept back) once, after that.
    bool m_moving = false;
    // The press fell on the current cell, which is then opened for typing at
    // once (not after the double-click wait, which drops keys typed meanwhile).
    bool m_pressOnCurrent = false;
};
