// Longer than our other files on purpose: the grid, its table model over the
// record set and its cell editor share the current row, the add-new row and
// the pending edit, which only they may see; split, those would need a
// header of their own.
#include "controls/dbgrid.h"

#include "controls/beep.h"
#include "controls/grid_accessible.h"
#include "controls/handler_guard.h"
#include "controls/one_line.h"
#include "controls/twips.h"
#include "engine/data_control.h"
#include "engine/engine_error.h"
#include "engine/recordset.h"
#include "platform/dates.h"
#include "platform/numbers.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <optional>

namespace {

const QString kCurrentMark = QStringLiteral("\u25B6");
const QString kChangedMark = QStringLiteral("\u270E");
const QString kAddRowMark = QStringLiteral("*");
// What a screen reader says for the marks a person sees at a row's start.
const QString kChangedSpoken = QStringLiteral("Changed Row");
const QString kAddRowSpoken = QStringLiteral("New Row");

QString CellText(const QVariant& value, const std::function<QString(const QDate&)>& dateText)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return {};
    case QMetaType::QDate:
        return dateText(value.toDate());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
        return NumberText(value.toDouble());
    default:
        return value.toString();
    }
}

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

// The grid's rows over the record set: every row of the record set, then the
// row being added (while one is), then the empty * row.
class RecordsetTableModel : public QAbstractTableModel {
public:
    explicit RecordsetTableModel(DBGrid* grid) : QAbstractTableModel(grid), m_grid(grid) {}

    int rowCount(const QModelIndex& parent = {}) const override
    {
        if (parent.isValid())
            return 0;
        return m_grid->RealRows() + (m_grid->m_change == DBGrid::Change::AddNew ? 1 : 0) +
               (m_grid->AddRow() >= 0 ? 1 : 0);
    }

    int columnCount(const QModelIndex& parent = {}) const override
    {
        const auto& rs = m_grid->m_rs;
        return parent.isValid() || !rs || !rs->IsOpen() ? 0 : rs->FieldCount();
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        const auto& rs = m_grid->m_rs;
        if (!index.isValid() || !rs || !rs->IsOpen())
            return {};
        // Painting must survive a record set that others left in any state.
        try {
            if (index.row() == m_grid->m_changeRow)
                return CellText(Field(rs.get(), index.column()).Value(), m_grid->m_dateText);
            return CellText(rs->Value(index.row(), index.column()), m_grid->m_dateText);
        } catch (const EngineError&) {
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // The current row's mark goes unspoken: the focus is there already.
        if (orientation == Qt::Vertical && role == Qt::AccessibleTextRole)
            return section == m_grid->m_changeRow ? kChangedSpoken
                   : section == m_grid->AddRow()  ? kAddRowSpoken
                                                  : QString();
        if (role != Qt::DisplayRole)
            return {};
        if (orientation == Qt::Horizontal) {
            const auto& rs = m_grid->m_rs;
            if (rs && section >= 0 && section < columnCount())
                return rs->FieldName(section);
            return {};
        }
        if (section == m_grid->m_changeRow)
            return kChangedMark;
        if (section == m_grid->AddRow())
            return kAddRowMark;
        return section == m_grid->currentIndex().row() ? kCurrentMark : QString();
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (m_grid->Editable(index.row(), index.column()))
            flags |= Qt::ItemIsEditable;
        return flags;
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
            return false;
        if (value.toString() == data(index, Qt::EditRole).toString())
            return true;
        bool written = false;
        RunGuarded(
            [&] { written = m_grid->SetCell(index.row(), index.column(), value.toString()); });
        return written;
    }

    void Insert(int row, const std::function<void()>& change)
    {
        beginInsertRows({}, row, row);
        change();
        endInsertRows();
    }
    void Remove(int row, const std::function<void()>& change)
    {
        beginRemoveRows({}, row, row);
        change();
        endRemoveRows();
    }
    void Reset(const std::function<void()>& change)
    {
        beginResetModel();
        const auto done = qScopeGuard([this] { endResetModel(); });
        change();
    }
    void RowChanged(int row)
    {
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        Retag();
    }
    void CellChanged(int row, int column)
    {
        emit dataChanged(index(row, column), index(row, column));
    }
    void Retag()
    {
        if (rowCount() > 0)
            emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
    }

private:
    DBGrid* m_grid;
};

// Typing into a cell starts the row's change at the first key, as the
// add-new notification must come while the user is still typing.
class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(DBGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        m_grid->m_editor = editor;
        // The typing box stands in for the cell: a reader names it by the
        // column's caption, as it names the cell.
        editor->setAccessibleName(
            index.model()->headerData(index.column(), Qt::Horizontal).toString());
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            KeepOnOneLine(line);
            connect(line, &QLineEdit::textEdited, m_grid, [grid = m_grid] {
                RunGuarded([grid] { grid->BeginChange(); });
                emit grid->Typing();
            });
        }
        return editor;
    }

protected:
    // In a fitting column a text too wide for its cell is drawn smaller, so
    // it is read whole.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!m_grid->ColumnFitsText(index.column()) || option->text.isEmpty())
            return;
        const QStyle* style = option->widget ? option->widget->style() : QApplication::style();
        const int margin =
            style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option->widget);
        const int room =
            style->subElementRect(QStyle::SE_ItemViewItemText, option, option->widget).width() -
            2 * (margin + 1);
        for (double size = option->font.pointSizeF(); size > kSmallestFitted;) {
            // The style lays the text out in fractions of a pixel.
            if (QFontMetricsF(option->font).horizontalAdvance(option->text) < room - 1)
                return;
            size = qMax(kSmallestFitted, size - 0.25);
            option->font.setPointSizeF(size);
            option->fontMetrics = QFontMetrics(option->font); // the style cuts by these
        }
    }

private:
    static constexpr double kSmallestFitted = 6;
    DBGrid* m_grid;
};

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

// ---- settings -----------------------------------------------------------------

DBGrid::ColumnLayout& DBGrid::Layout(int column)
{
    if (size_t(column) >= m_layout.size())
        m_layout.resize(size_t(column) + 1);
    return m_layout[size_t(column)];
}

void DBGrid::ApplyLayout()
{
    for (int c = 0; c < m_model->columnCount() && size_t(c) < m_layout.size(); ++c) {
        setColumnHidden(c, m_layout[size_t(c)].hidden);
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
    if (column < 0 || twips < 0)
        return;
    Layout(column).widthTwips = twips;
    ApplyLayout();
}

bool DBGrid::ColumnVisible(int column) const
{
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
    if (size_t(column) < m_layout.size() && m_layout[size_t(column)].widthTwips >= 0)
        return m_layout[size_t(column)].widthTwips;
    return PixelsToTwips(columnWidth(column));
}

void DBGrid::setAllowAddNew(bool allow)
{
    if (allow == m_allowAddNew)
        return;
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
