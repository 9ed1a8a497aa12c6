#pragma once
#include <QComboBox>
#include <QPointer>

class DataControl;
struct Place;

// An editable list bound to a data control: it shows ListField of each row
// and knows each row's BoundColumn value. The user may type a text that is
// in no row.
class DBCombo : public QComboBox {
    Q_OBJECT
public:
    explicit DBCombo(const QString& name, QWidget* parent = nullptr);
    // A list placed in twips over source's rows, showing listField and bound
    // to boundColumn (the list column itself when empty).
    static DBCombo* Make(QWidget* parent, const QString& name, Place place, DataControl* source,
                         const QString& listField, const QString& boundColumn = {});

    void setRowSource(DataControl* source);
    void setListField(const QString& column) { m_listField = column; }
    void setBoundColumn(const QString& column) { m_boundColumn = column; }

    // The text as the program takes it: without blanks at its ends.
    QString Text() const;
    void setText(const QString& text);
    // The bound column of the item the text names, or empty.
    QString BoundText() const;
    // Selects the item whose bound value is key; with none, nothing is
    // selected and the text is emptied.
    void setBoundText(const QString& key);
    // True when the text names one of the list's items (letter case and
    // blanks at the ends aside).
    bool MatchedWithList() const;
    // Opening the list forgets an Enter pressed in it before.
    void showPopup() override;

signals:
    // An item picked from the list, or a click into the text.
    void Click();
    // A key pressed in the list's text (old key numbers, ControlEvents);
    // Enter in the open list comes after its pick.
    void KeyPress(int keyCode);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Reads the rows again from the data control's record set.
    void ReFill();
    int ItemForText(const QString& text) const;

    QPointer<DataControl> m_source;
    QString m_listField;
    QString m_boundColumn;
    bool m_enterPicks = false; // Enter was pressed in the open list
};
