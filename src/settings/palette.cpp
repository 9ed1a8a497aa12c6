#include "settings/settings_tab.h"

#include "controls/widget_colours.h"
#include "platform/colours.h"

#include <QGroupBox>
#include <QPushButton>

void SettingsTab::ApplyBackColor(qint64 packed) { SetBackColor(fraSettings, packed); }

// Only tried out: the saved colour comes back when the window next becomes
// active.
void SettingsTab::cmdC0_Click(int index)
{
    ResetIdle();
    m_frame.ApplyBackColor(PackedFromColor(cmdC0[index]->palette().color(QPalette::Button)));
}
