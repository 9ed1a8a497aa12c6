#pragma once
#include <QComboBox>

struct Place;

// An editable list that reports an item picked from it (from the open list,
// by the arrow keys or the mouse wheel) but not a text typed into its box:
// Qt reports that as activated too, when it names an item and Enter is
// pressed or the box is left.
class PickList : public QComboBox {
    Q_OBJECT
public:
    explicit PickList(const QString& name, QWidget* parent = nullptr);
    static PickList* Make(QWidget* parent, const QString& name, Place place);

signals:
    void Picked(int index);

protected:
    bool event(QEvent* event) override;

private:
    bool m_endingTypedText = false;
};
