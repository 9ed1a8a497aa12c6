// The grid's table model and cell editor, which only the grid's own files
// use: they read its private state, and it drives them.
#pragma once
#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <functional>

class DBGrid;

// The grid's rows over the record set: every row of the record set, then the
// row being added (while one is), then the empty * row.
class RecordsetTableModel : public QAbstractTableModel {
public:
    explicit RecordsetTableModel(DBGrid* grid);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    void Insert(int row, const std::function<void()>& change);
    void Remove(int row, const std::function<void()>& change);
    void Reset(const std::function<void()>& change);
    void RowChanged(int row);
    void CellChanged(int row, int column);
    void Retag();

private:
    DBGrid* m_grid;
};

// Typing into a cell starts the row's change at the first key, as the
// add-new notification must come while the user is still typing.
class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(DBGrid* grid);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    static constexpr double kSmallestFitted = 6;
    DBGrid* m_grid;
};
