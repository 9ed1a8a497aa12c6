// The grid's cell editor: typing starts the row's change, and a fitting
// column draws a text too wide for its cell in smaller letters.
#include "controls/dbgrid_internal.h"

#include "controls/dbgrid.h"
#include "controls/handler_guard.h"
#include "controls/one_line.h"

#include <QApplication>
#include <QLineEdit>
#include <QStyle>

GridDelegate::GridDelegate(DBGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    m_grid->m_editor = editor;
    // The typing box stands in for the cell: a reader names it by the
    // column's caption, as it names the cell.
    editor->setAccessibleName(index.model()->headerData(index.column(), Qt::Horizontal).toString());
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        KeepOnOneLine(line);
        connect(line, &QLineEdit::textEdited, m_grid, [grid = m_grid] {
            RunGuarded([grid] { grid->BeginChange(); });
            emit grid->Typing();
        });
    }
    return editor;
}

// In a fitting column a text too wide for its cell is drawn smaller, so
// it is read whole.
void GridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (!m_grid->ColumnFitsText(index.column()) || option->text.isEmpty())
        return;
    const QStyle* style = option->widget ? option->widget->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option->widget);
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
