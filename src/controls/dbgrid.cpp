// The grid: its rows and the row's change, following the record set and
// the view's own events. Its table model is in dbgrid_model.cpp, its cell
// editor in dbgrid_editor.cpp, the settings of its columns and rows in
// dbgrid_settings.cpp.
#include "controls/dbgrid.h"

#include "controls/beep.h"
#include "controls/dbgrid_internal.h"
#include "controls/grid_accessible.h"
#include "controls/handler_guard.h"
#include "controls/twips.h"
#include "engine/data_control.h"
#include "engine/engine_error.h"
#include "engine/recordset.h"
#include "platform/dates.h"
#include "platform/numbers.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTimer>
#include <optional>

namespace {

// What the column holds, judged by its first value that is not Null.
QMetaType::Type ColumnKind(const Recordset& rs, int column)
{
    for (int row = 0; row < rs.RecordCount(); ++row) {
        const QVariant value = rs.Value(row, column);
        if (value.isValid())
            return QMetaType::Type(value.typeId());
    }
    return QMetaType::QString;
}

// Typed text as a value of the column's kind; nothing when it is not one.
// An emptied cell is Null.
std::optional<QVariant> TypedValue(const Recordset& rs, int column, const QString& text)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return QVariant();
    bool ok = false;
    switch (ColumnKind(rs, column)) {
    case QMetaType::Bool:
        for (const char* word : {"True", "Yes", "-1", "1"})
            if (typed.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
                return QVariant(true);
        for (const char* word : {"False", "No", "0"})
            if (typed.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
                return QVariant(false);
        return std::nullopt;
    case QMetaType::QDate:
        if (const auto date = ReadDate(typed))
            return QVariant(*date);
        return std::nullopt;
    case QMetaType::LongLong: {
        const qlonglong number = typed.toLongLong(&ok);
        return ok ? std::optional<QVariant>(number) : std::nullopt;
    }
    case QMetaType::Double: {
        const double number = typed.toDouble(&ok);
        return ok ? std::optional<QVariant>(number) : std::nullopt;
    }
    default:
        return QVariant(Trim(text));
    }
}

} // namespace

DBGrid::DBGrid(const QString& name, QWidget* parent)
    : QTableView(parent), m_model(new RecordsetTableModel(this))
{
    setObjectName(name);
    setModel(m_model);
    ReadShownColumnsOnly(this);
    setItemDelegate(new GridDelegate(this));
    // A click on the current cell opens it at once (mouseReleaseEvent): Qt's
    // own way waits for a possible double click and drops keys typed meanwhile.
    setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    verticalHeader()->setFixedWidth(TwipsToPixels(300));
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { FocusMoved(now); });
}

void DBGrid::setDataSource(DataControl* source)
{
    if (m_source)
        m_source->disconnect(this);
    m_source = source;
    connect(source, &DataControl::RecordsetChanged, this, &DBGrid::AttachRecordset);
    AttachRecordset();
}

void DBGrid::AttachRecordset()
{
    if (m_rs)
        m_rs->disconnect(this);
    Reload([this] { m_rs = m_source ? m_source->Recordset() : nullptr; });
    if (!m_rs)
        return;
    connect(m_rs.get(), &Recordset::RowsChanged, this, &DBGrid::RecordsetRowsChanged);
    connect(m_rs.get(), &Recordset::CurrentChanged, this, &DBGrid::RecordsetMoved);
}

// ---- rows --------------------------------------------------------------------

int DBGrid::RealRows() const { return m_rs && m_rs->IsOpen() ? m_rs->RecordCount() : 0; }

int DBGrid::AddRow() const
{
    if (!m_allowAddNew || !m_rs || !m_rs->IsOpen() || !m_rs->Updatable())
        return -1;
    return RealRows() + (m_change == Change::AddNew ? 1 : 0);
}

bool DBGrid::Editable(int row, int column) const
{
    if (!m_rs || !m_rs->IsOpen() || !m_rs->Updatable() || ColumnLocked(column))
        return false;
    if (row < RealRows())
        return m_allowUpdate;
    return m_allowAddNew; // the row being added or the * row
}

// ---- the row's change ----------------------------------------------------------

void DBGrid::BeginChange()
{
    if (m_change != Change::None)
        return;
    const int row = currentIndex().row();
    if (row >= 0 && row == AddRow()) {
        m_rs->AddNew();
        // The * row moves down; the row being added takes its place.
        m_model->Insert(row + 1, [&] {
            m_change = Change::AddNew;
            m_changeRow = row;
        });
        m_model->Retag();
        emit OnAddNew();
    } else if (row >= 0 && row < RealRows()) {
        MoveRecordsetTo(row);
        m_rs->Edit();
        m_change = Change::Edit;
        m_changeRow = row;
        m_model->Retag();
    }
}

bool DBGrid::SetCell(int row, int column, const QString& text)
{
    if (!m_rs->Updatable())
        return false;
    const auto value = TypedValue(*m_rs, column, text);
    if (!value) {
        Beep();
        return false;
    }
    if (row != currentIndex().row())
        return false;
    BeginChange();
    if (m_changeRow != row)
        return false;
    try {
        Field(m_rs.get(), column).setValue(*value);
    } catch (const EngineError&) {
        Beep(); // the counter column takes no typed value
        return false;
    }
    // Only this cell: an editor open in another cell of the row keeps its text.
    m_model->CellChanged(row, column);
    return true;
}

void DBGrid::setColumnText(int column, const QString& text)
{
    if (m_rs && column >= 0 && column < m_model->columnCount())
        RunGuarded([&] { SetCell(currentIndex().row(), column, text); });
}

bool DBGrid::WriteRow()
{
    if (m_change == Change::None)
        return true;
    bool cancel = false;
    emit BeforeUpdate(&cancel);
    if (cancel || m_change == Change::None)
        return m_change == Change::None;
    const int row = m_changeRow;
    {
        const QScopedValueRollback busy(m_busy, true);
        // The record set writes an edit to the row it stands on.
        if (m_change == Change::Edit && m_rs->AbsolutePosition() != row)
            m_rs->setAbsolutePosition(row);
        m_rs->Update();
    }
    // A written new row keeps its place; the * row stays below it.
    m_change = Change::None;
    m_changeRow = -1;
    if (currentIndex().row() == row)
        MoveRecordsetTo(row);
    m_model->RowChanged(row);
    return true;
}

bool DBGrid::WritePendingRow()
{
    bool written = true;
    RunGuarded([&] {
        if (m_editor && state() == EditingState)
            commitData(m_editor);
        written = WriteRow();
    });
    return written;
}

bool DBGrid::OnToAddRow()
{
    const int addRow = AddRow();
    if (addRow < 1 || currentIndex().row() != addRow - 1)
        return false;
    // What the open cell holds belongs to the row being left; the cell can
    // take it only while its row is still the current one.
    if (m_editor && state() == EditingState)
        commitData(m_editor);
    setCurrentIndex(m_model->index(addRow, FirstVisibleColumn()));
    return true;
}

void DBGrid::DiscardRow()
{
    if (m_change == Change::None)
        return;
    m_rs->CancelUpdate();
    const int row = m_changeRow;
    if (m_change == Change::AddNew) {
        // The row being added becomes the empty * row again.
        m_model->Remove(row + 1, [this] {
            m_change = Change::None;
            m_changeRow = -1;
        });
    } else {
        m_change = Change::None;
        m_changeRow = -1;
    }
    m_model->RowChanged(row);
}

// A move of the record set from elsewhere (the data control's arrows, a
// window's MoveFirst) first writes the row the user changed, then goes on to
// where the record set was sent.
void DBGrid::WriteBeforeOutsideMove()
{
    if (m_change == Change::None)
        return;
    // What is typed in an open cell belongs to the row too.
    if (m_editor && state() == EditingState)
        commitData(m_editor);
    const int at = m_rs->AbsolutePosition();
    const bool afterLast = m_rs->Eof();
    // A row kept back cannot stay while the record set moves on; the status
    // line has said why it was not written.
    if (!WriteRow())
        DiscardRow();
    const QScopedValueRollback busy(m_busy, true);
    if (at >= 0) {
        m_rs->setAbsolutePosition(at);
    } else if (afterLast) {
        m_rs->MoveLast();
        m_rs->MoveNext();
    } else {
        m_rs->MoveFirst();
        m_rs->MovePrevious();
    }
}

void DBGrid::DeleteCurrentRow()
{
    const int row = currentIndex().row();
    if (!m_allowDelete || row < 0 || row >= RealRows() || m_change == Change::AddNew ||
        !m_rs->Updatable())
        return;
    bool cancel = false;
    emit BeforeDelete(&cancel);
    if (cancel || !m_rs)
        return;
    Reload([&] {
        const QScopedValueRollback busy(m_busy, true);
        if (m_rs->AbsolutePosition() != row)
            m_rs->setAbsolutePosition(row);
        m_rs->Delete();
        // On to the row that followed, or the new last row.
        m_rs->MoveNext();
        if (m_rs->Eof() && m_rs->RecordCount() > 0)
            m_rs->MoveLast();
    });
}

// ---- following the record set ------------------------------------------------

void DBGrid::MoveRecordsetTo(int row)
{
    const QScopedValueRollback busy(m_busy, true);
    if (row < RealRows()) {
        if (m_rs->AbsolutePosition() != row)
            m_rs->setAbsolutePosition(row);
    } else if (!m_rs->Eof()) {
        // The * row stands after the last row.
        m_rs->MoveLast();
        m_rs->MoveNext();
    }
}

void DBGrid::FollowRecordset()
{
    const QScopedValueRollback busy(m_busy, true);
    int row = -1;
    if (m_rs && m_rs->IsOpen()) {
        if (m_rs->AbsolutePosition() >= 0)
            row = m_rs->AbsolutePosition();
        else if (m_rs->Eof())
            row = AddRow();
    }
    if (row < 0) {
        selectionModel()->clear();
    } else {
        const int column =
            currentIndex().isValid() ? currentIndex().column() : FirstVisibleColumn();
        const QModelIndex target = m_model->index(row, column);
        if (target != currentIndex())
            setCurrentIndex(target);
    }
    m_model->Retag();
}

void DBGrid::RecordsetRowsChanged()
{
    // Rows written or read again by others: a change of ours went with them.
    if (!m_busy)
        Reload({});
}

void DBGrid::RecordsetMoved()
{
    if (m_busy)
        return;
    RunGuarded([this] { WriteBeforeOutsideMove(); });
    FollowRecordset();
}

void DBGrid::Reload(const std::function<void()>& change)
{
    m_model->Reset([&] {
        m_change = Change::None;
        m_changeRow = -1;
        if (change)
            change();
    });
    ApplyLayout();
    FollowRecordset();
}

void DBGrid::FocusMoved(QWidget* now)
{
    // Going to another control of the window leaves the row.
    if (m_change == Change::None || !now || now == this || isAncestorOf(now) ||
        now->window() != window())
        return;
    RunGuarded([this] { WriteRow(); });
}

// ---- the view's own events ---------------------------------------------------

void DBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    const bool leavingRow = !m_busy && current.isValid() && current.row() != previous.row();
    {
        // The base closes an open editor first, keeping what it holds. The
        // table view's own news of the move is left out: it counts hidden
        // columns and comes even while nobody sees the grid.
        const QScopedValueRollback moving(m_moving, leavingRow);
        QAbstractItemView::currentChanged(current, previous);
    }
    if (ReaderFollows())
        TellReaderOfFocus(this, current);
    if (leavingRow)
        RunGuarded([&] {
            if (WriteRow()) {
                MoveRecordsetTo(current.row());
                return;
            }
            // Kept back: the grid stays on the row, as typed.
            const QScopedValueRollback busy(m_busy, true);
            setCurrentIndex(m_model->index(m_changeRow, previous.isValid() ? previous.column()
                                                                           : FirstVisibleColumn()));
        });
    m_model->Retag();
}

void DBGrid::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QAbstractItemView::selectionChanged(selected, deselected); // as for the current cell
    if (ReaderFollows())
        TellReaderOfSelection(this, selected, deselected);
}

// A reader hears of cells only while the person is in the grid (or in its
// open cell); rows moved by a save, a search or printing stay unspoken.
bool DBGrid::ReaderFollows() const
{
    const QWidget* focus = QApplication::focusWidget();
    return isVisible() && focus && (focus == this || isAncestorOf(focus));
}

void DBGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Tab in the row's last cell (Shift+Tab in its first) goes on out of
    // the grid, as it does from a cell that is not open.
    const bool next = hint == QAbstractItemDelegate::EditNextItem;
    const bool leaving = (next || hint == QAbstractItemDelegate::EditPreviousItem) &&
                         !moveCursor(next ? MoveNext : MovePrevious, {}).isValid();
    QTableView::closeEditor(editor, leaving ? QAbstractItemDelegate::NoHint : hint);
    if (leaving)
        focusNextPrevChild(next);
    if (hint == QAbstractItemDelegate::RevertModelCache)
        RunGuarded([this] { DiscardRow(); });
    else if (hint == QAbstractItemDelegate::SubmitModelCache && !m_moving)
        RunGuarded([this] { // Enter in the cell
            if (WriteRow())
                OnToAddRow();
        });
}

void DBGrid::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex at = indexAt(event->position().toPoint());
    m_pressOnCurrent = event->button() == Qt::LeftButton && at.isValid() && at == currentIndex() &&
                       state() != EditingState;
    QTableView::mousePressEvent(event);
}

void DBGrid::mouseReleaseEvent(QMouseEvent* event)
{
    const bool open = m_pressOnCurrent && indexAt(event->position().toPoint()) == currentIndex();
    m_pressOnCurrent = false;
    QTableView::mouseReleaseEvent(event);
    if (open && state() != EditingState)
        edit(currentIndex());
}

void DBGrid::keyPressEvent(QKeyEvent* event)
{
    // Ctrl+Tab switches pages from here as from any control but the entry's
    // text; Qt's views take it as Tab to the next cell.
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
        event->modifiers() & Qt::ControlModifier) {
        event->ignore();
        return;
    }
    // Down from the last row starts the new one in its first column, where
    // the next name is typed.
    if (event->key() == Qt::Key_Down && event->modifiers() == Qt::NoModifier) {
        bool moved = false;
        RunGuarded([&] { moved = OnToAddRow(); });
        if (moved)
            return;
    }
    if (state() != EditingState) {
        switch (event->key()) {
        case Qt::Key_Delete:
            RunGuarded([this] { DeleteCurrentRow(); });
            return;
        case Qt::Key_Escape:
            if (m_change != Change::None) {
                RunGuarded([this] { DiscardRow(); });
                return;
            }
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            RunGuarded([this] {
                if (WriteRow())
                    OnToAddRow();
            });
            break;
        default:
            break;
        }
    }
    QTableView::keyPressEvent(event);
}

// Tab keeps to the row: a chosen row stays current when the focus goes on
// (to its Active/Inactive button, say), and Shift+Tab cannot circle through
// the rows for ever.
QModelIndex DBGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = currentIndex();
    if ((action != MoveNext && action != MovePrevious) || !current.isValid())
        return QTableView::moveCursor(action, modifiers);
    const int step = action == MoveNext ? 1 : -1;
    for (int column = current.column() + step; column >= 0 && column < m_model->columnCount();
         column += step)
        if (!isColumnHidden(column))
            return m_model->index(current.row(), column);
    return {};
}

void DBGrid::focusInEvent(QFocusEvent* event)
{
    // The name, not the cell last left, is what a row is known by.
    const QModelIndex current = currentIndex();
    if ((event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) &&
        current.isValid() && current.column() != FirstVisibleColumn())
        setCurrentIndex(m_model->index(current.row(), FirstVisibleColumn()));
    QTableView::focusInEvent(event);
    // The news of the grid's own focus comes after this event and would
    // leave a reader on the grid as a whole: the cell is told after it,
    // unless a cell opened for typing took the focus since.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus() && ReaderFollows())
            TellReaderOfFocus(this, currentIndex());
    });
}
