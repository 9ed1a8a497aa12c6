/*
 * Fills an editable list from a data control's record set, one column shown and another kept as
 * the key behind each item. A new record set, or a change in its rows, runs ReFill, which rebuilds
 * the items but keeps the text in the box. That text decides the key: BoundText and
 * MatchedWithList go by it, so typing an item's text counts like picking it.
 */
#include "controls/dbcombo.h"

#include "controls/control_events.h"
#include "controls/controls.h"
#include "controls/one_line.h"
#include "controls/twips.h"

#include "engine/data_control.h"
#include "engine/jet_text.h"
#include "platform/numbers.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <utility>

DBCombo::DBCombo(const QString& name, QWidget* parent) : QComboBox(parent)
{
    setObjectName(name);
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // Completion would replace what the user types with a list item.
    setCompleter(nullptr);
    KeepOnOneLine(lineEdit());
    // Picking an item and clicking into the text are both the list's click.
    connect(this, &QComboBox::activated, this, [this] {
        emit Click();
        // The flag is reset as it is read, so a later pick by mouse is not taken for Enter. Click
        // goes out first, so KeyPress handlers run after the pick has been announced.
        if (std::exchange(m_enterPicks, false))
            emit KeyPress(kKeyReturn);
    });
    connect(ControlEvents::Of(lineEdit()), &ControlEvents::Click, this, &DBCombo::Click);
    // Keys come to the box itself, which hands them to its text directly.
    connect(ControlEvents::Of(this), &ControlEvents::KeyPress, this, &DBCombo::KeyPress);
    // The filter installed last runs first, so m_enterPicks is set before Qt's own filter picks
    // the item.
    view()->installEventFilter(this);
}

void DBCombo::showPopup()
{
    // Drops a flag left by an Enter that picked nothing.
    m_enterPicks = false;
    QComboBox::showPopup();
}

// Enter in the open list picks (Qt's own filter, installed before this one,
// picks as the key is announced) and then counts as Enter in the box.
bool DBCombo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view() && view()->isVisible() &&
        (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        m_enterPicks = key == Qt::Key_Return || key == Qt::Key_Enter;
    }
    return QComboBox::eventFilter(watched, event);
}

DBCombo* DBCombo::Make(QWidget* parent, const QString& name, Place place, DataControl* source,
                       const QString& listField, const QString& boundColumn)
{
    auto* combo = new DBCombo(name, parent);
    PlaceTwips(combo, place.left, place.top, place.width, place.height);
    combo->setListField(listField);
    combo->setBoundColumn(boundColumn);
    combo->setRowSource(source);
    return combo;
}

// Connecting fills nothing by itself: the items come with the source's next RecordsetChanged.
void DBCombo::setRowSource(DataControl* source)
{
    if (m_source)
        m_source->disconnect(this);
    m_source = source;
    connect(source, &DataControl::RecordsetChanged, this, [this] {
        // The same record set may be announced again; the unique connection keeps one change of
        // rows from refilling twice.
        if (auto rs = m_source->Recordset())
            connect(rs.get(), &Recordset::RowsChanged, this, &DBCombo::ReFill,
                    Qt::UniqueConnection);
        ReFill();
    });
}

void DBCombo::ReFill()
{
    const QString text = currentText();
    const QSignalBlocker quiet(this);
    clear();
    auto rs = m_source ? m_source->Recordset() : nullptr;
    if (rs && rs->IsOpen()) {
        const int list = rs->FieldIndex(m_listField);
        // Without a bound column the shown text is its own key.
        const int bound = rs->FieldIndex(m_boundColumn.isEmpty() ? m_listField : m_boundColumn);
        for (int row = 0; row < rs->RecordCount(); ++row)
            addItem(rs->Value(row, list).toString(), rs->Value(row, bound));
    }
    // Qt makes the first item added to an empty list current and puts its text in the box, so the
    // index is cleared and the saved text restored.
    setCurrentIndex(-1);
    setEditText(text);
}

void DBCombo::setText(const QString& text)
{
    // This search ignores case, so the exact comparison decides: for "home" with only "Home"
    // listed, the index becomes -1 and the box still shows "home".
    const int item = findText(text, Qt::MatchFixedString);
    if (item >= 0 && itemText(item) == text)
        setCurrentIndex(item);
    else
        setCurrentIndex(-1);
    // Comes last, because changing the index replaces the text in the box.
    setEditText(text);
}

QString DBCombo::Text() const { return Trim(currentText()); }

int DBCombo::ItemForText(const QString& text) const
{
    // Only the items are trimmed here, so text must come trimmed, as Text() gives it. The first
    // match wins.
    for (int i = 0; i < count(); ++i)
        if (JetCompareText(Trim(itemText(i)), text) == 0)
            return i;
    return -1;
}

QString DBCombo::BoundText() const
{
    const int chosen = currentIndex();
    // The current item goes first, as two items may share a text: with "Smith" under keys 4 and 9,
    // picking the second gives 9, where the search would give 4. Typing leaves the index alone,
    // hence the check that the text still agrees.
    if (chosen >= 0 && Trim(itemText(chosen)) == Text())
        return itemData(chosen).toString();
    const int item = ItemForText(Text());
    return item >= 0 ? itemData(item).toString() : QString();
}

void DBCombo::setBoundText(const QString& key)
{
    for (int i = 0; i < count(); ++i)
        if (itemData(i).toString() == key) {
            setCurrentIndex(i);
            setEditText(itemText(i));
            return;
        }
    // A key not in the list empties the box instead of leaving the former choice showing.
    setCurrentIndex(-1);
    setEditText(QString());
}

bool DBCombo::MatchedWithList() const { return ItemForText(Text()) >= 0; }
