#pragma once
#include "journal/journal_frame.h"

class DataControl;
class PictureBox;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

// The Chart tab: the ratings of the entries between two dates drawn as
// curves (charts/chart_tab.cpp; the handlers in charts/ratings_chart.cpp).
class ChartTab : public TabPage {
    Q_OBJECT
public:
    ChartTab(JournalFrame& frame, QWidget* parent);

    void ApplyBackColor(qint64 packed);
    void EnterChartTab();

    QGroupBox* fraChart;
    PictureBox* picChart;
    QLineEdit* txtStDate;
    QLineEdit* txtEDate;
    QPushButton* cmdReChart;
    QCheckBox* chkPhysical;
    QCheckBox* chkEmotional;
    QCheckBox* chkIntellectual;
    DataControl* datChart;
    void cmdReChart_Click();
    // keyAscii: the character typed, 13 for Enter.
    void txtStDate_KeyPress(int keyAscii);
    void txtEDate_KeyPress(int keyAscii);
};
