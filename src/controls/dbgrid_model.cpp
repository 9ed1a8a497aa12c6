// The grid's table model: the record set's rows, the row being added and
// the * row, with the marks at their starts and the cells' text.
#include "controls/dbgrid_internal.h"

#include "controls/dbgrid.h"
#include "controls/handler_guard.h"
#include "engine/engine_error.h"
#include "engine/recordset.h"
#include "platform/numbers.h"

#include <QScopeGuard>

namespace {

const QString kCurrentMark = QStringLiteral("\u25B6");
const QString kChangedMark = QStringLiteral("\u270E");
const QString kAddRowMark = QStringLiteral("*");
// What a screen reader says for the marks a person sees at a row's start.
const QString kChangedSpoken = QStringLiteral("Changed Row");
const QString kAddRowSpoken = QStringLiteral("New Row");

// The same text serves for showing and editing, so TypedValue must be able to read back what is
// made here, as it does "True" and "False". An invalid value is Null and shows as nothing; whole
// numbers and text take the default branch.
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

} // namespace

RecordsetTableModel::RecordsetTableModel(DBGrid* grid) : QAbstractTableModel(grid), m_grid(grid) {}

int RecordsetTableModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // With five records the * row has index 5 and the count is 6. While a row is being added it
    // takes index 5, * moves to 6 and the count is 7.
    return m_grid->RealRows() + (m_grid->m_change == DBGrid::Change::AddNew ? 1 : 0) +
           (m_grid->AddRow() >= 0 ? 1 : 0);
}

int RecordsetTableModel::columnCount(const QModelIndex& parent) const
{
    const auto& rs = m_grid->m_rs;
    return parent.isValid() || !rs || !rs->IsOpen() ? 0 : rs->FieldCount();
}

QVariant RecordsetTableModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const auto& rs = m_grid->m_rs;
    if (!index.isValid() || !rs || !rs->IsOpen())
        return {};
    // Painting must survive a record set that others left in any state.
    try {
        // The changed row is read through the record set's current fields, which hold what was
        // typed but not yet written; other rows are read by number. Without a change m_changeRow
        // is -1 and matches no row.
        if (index.row() == m_grid->m_changeRow)
            return CellText(Field(rs.get(), index.column()).Value(), m_grid->m_dateText);
        return CellText(rs->Value(index.row(), index.column()), m_grid->m_dateText);
    } catch (const EngineError&) {
        return {};
    }
}

QVariant RecordsetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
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
    // The order matters: the changed row and the * row can also be the current one, and their own
    // marks must win over the plain current mark.
    if (section == m_grid->m_changeRow)
        return kChangedMark;
    if (section == m_grid->AddRow())
        return kAddRowMark;
    return section == m_grid->currentIndex().row() ? kCurrentMark : QString();
}

Qt::ItemFlags RecordsetTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_grid->Editable(index.row(), index.column()))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool RecordsetTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // Leaving a cell with its text as it was counts as success without reaching SetCell, so it
    // starts no change and no value is rewritten from its shown form.
    if (value.toString() == data(index, Qt::EditRole).toString())
        return true;
    bool written = false;
    RunGuarded([&] { written = m_grid->SetCell(index.row(), index.column(), value.toString()); });
    return written;
}

// rowCount is worked out from the grid's m_change, so change must alter that state between the
// begin and end calls, and by exactly one row, or the view's count and the model's disagree.
void RecordsetTableModel::Insert(int row, const std::function<void()>& change)
{
    beginInsertRows({}, row, row);
    change();
    endInsertRows();
}

// DiscardRow passes the * row's index, not that of the row being added: of rows 5 and 6, row 6
// goes and row 5 becomes the * row, so the current cell stays valid.
void RecordsetTableModel::Remove(int row, const std::function<void()>& change)
{
    beginRemoveRows({}, row, row);
    change();
    endRemoveRows();
}

void RecordsetTableModel::Reset(const std::function<void()>& change)
{
    beginResetModel();
    // Ends the reset even when change throws, as record set calls may; otherwise the view would
    // stay in the middle of a reset.
    const auto done = qScopeGuard([this] { endResetModel(); });
    change();
}

void RecordsetTableModel::RowChanged(int row)
{
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    Retag();
}

void RecordsetTableModel::CellChanged(int row, int column)
{
    emit dataChanged(index(row, column), index(row, column));
}

void RecordsetTableModel::Retag()
{
    // An empty grid would give a last section of -1. All sections are announced because a move
    // changes the marks of two rows.
    if (rowCount() > 0)
        emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
}
