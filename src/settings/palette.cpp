#include "journal/frm_journal.h"

#include "controls/widget_colours.h"
#include "platform/colours.h"

#include <QGroupBox>
#include <QPushButton>

void frmJournal::ApplyBackColor(qint64 packed)
{
    for (QWidget* surface : QList<QWidget*>{this, fraPersonCat, fraSettings, fraLookup, fraChart,
                                            fraSearch, fraRatings, fraEntry})
        SetBackColor(surface, packed);
}

// Only tried out: the saved colour comes back when the window next becomes
// active.
void frmJournal::cmdC0_Click(int index)
{
    ResetIdle();
    ApplyBackColor(PackedFromColor(cmdC0[index]->palette().color(QPalette::Button)));
}
