/*
 * Builds the page on which a user graphs their own ratings between two dates. The constructor lays
 * out the frame, the picture, three check boxes and the date row, then connects the button and the
 * key presses of both date boxes to the handlers of the tab. The controls are children of the
 * frame or the tab, so Qt deletes them with the page.
 */
#include "charts/chart_tab.h"

#include "controls/control_events.h"
#include "controls/controls.h"
#include "controls/handler_guard.h"
#include "controls/help.h"
#include "controls/picturebox.h"
#include "controls/twips.h"
#include "controls/widget_colours.h"
#include "engine/data_control.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The frame is as tall as the Personal Settings frame, so the date row
// under the picture stands inside it; the start box stands further left, so
// "TO" has room between two boxes wide enough for the short date form.
ChartTab::ChartTab(JournalFrame& frame, QWidget* parent) : TabPage(frame, parent)
{
    // The four numbers are left, top, width and height in twips. The date row ends at 6600 + 375 =
    // 6975, inside the height of 7095.
    fraChart = MakeFrame(this, QStringLiteral("fraChart"), QString(), {120, 120, 11295, 7095});

    picChart = new PictureBox(QStringLiteral("picChart"), fraChart);
    // The picture ends at 240 + 5415 = 5655, just above the captions at 5700.
    PlaceTwips(picChart, 120, 240, 10575, 5415);
    picChart->setToolTip(
        QStringLiteral("0 =Poor, 5 =Neutral and 10 =Great.  Red =Physical  Blue=Emotional  "
                       "Green=Intellectual"));
    MakeLabel(fraChart, QStringLiteral("Label36"), QStringLiteral("Oldest"),
              {120, 5700, 1335, 255});
    MakeLabel(fraChart, QStringLiteral("Label37"), QStringLiteral("Date of Entry"),
              {4080, 5700, 2655, 255}, kCentred);
    MakeLabel(fraChart, QStringLiteral("Label38"), QStringLiteral("Newest"),
              {9360, 5700, 1335, 255}, Qt::AlignRight | Qt::AlignTop);

    MakeLabel(fraChart, QStringLiteral("Label35"), QStringLiteral("Graph:"), {120, 6060, 735, 255});
    // The box field points to the member itself, so the loop below can store each new check box in
    // it. The rows stand 300 twips apart.
    const struct {
        QCheckBox** box;
        const char* name;
        const char* caption;
        qint64 colour;
        int top;
    } series[] = {
        {&chkPhysical, "chkPhysical", "Physical", 0x0000FF, 6060},
        {&chkEmotional, "chkEmotional", "Emotional", 0xFF0000, 6360},
        {&chkIntellectual, "chkIntellectual", "Intellectual", 0x00C000, 6660},
    };
    for (const auto& s : series) {
        *s.box = MakeCheckBox(fraChart, QString::fromLatin1(s.name), QString::fromLatin1(s.caption),
                              {855, s.top, 1575, 255});
        (*s.box)->setChecked(true);
        // Red sits in the lowest byte of a packed colour: 0x0000FF is the red of Physical and
        // 0xFF0000 the blue of Emotional. They must agree with the tooltip of the picture.
        SetForeColor(*s.box, s.colour);
        SetHelpTopic(*s.box, kTopicChartTab);
    }

    MakeLabel(
        fraChart, QStringLiteral("Label49"),
        QStringLiteral("Use this tab to graph YOUR Personal Ratings from your journal entries."),
        {2760, 6060, 7935, 255});
    MakeLabel(fraChart, QStringLiteral("Label32"), QStringLiteral("Start"), {3720, 6360, 1215, 255},
              kCentred);
    MakeLabel(fraChart, QStringLiteral("Label33"), QStringLiteral("End"), {5400, 6360, 1215, 255},
              kCentred);
    MakeLabel(fraChart, QStringLiteral("Label34"), QStringLiteral("Dates"), {2520, 6660, 1095, 255},
              Qt::AlignRight | Qt::AlignTop);
    txtStDate = MakeTextBox(fraChart, QStringLiteral("txtStDate"), {3720, 6600, 1215, 375},
                            Qt::AlignCenter);
    txtStDate->setToolTip(QStringLiteral(
        "If Empty press [Enter] to fill with date from 1 week ago.  Otherwise, press [Enter] to "
        "Redraw Chart."));
    // Fills the gap exactly: the start box ends at 3720 + 1215 = 4935, and 465 more reaches the
    // end box at 5400.
    MakeLabel(fraChart, QStringLiteral("Label39"), QStringLiteral("TO"), {4935, 6660, 465, 255},
              kCentred);
    txtEDate =
        MakeTextBox(fraChart, QStringLiteral("txtEDate"), {5400, 6600, 1215, 375}, Qt::AlignCenter);
    txtEDate->setToolTip(QStringLiteral(
        "If Empty press [Enter] to fill with today's date.  Otherwise, press [Enter] to Redraw "
        "Chart."));
    // Named by the captions above them and the one on their left.
    NameControl(txtStDate, QStringLiteral("Start Date"));
    NameControl(txtEDate, QStringLiteral("End Date"));
    cmdReChart = MakeButton(fraChart, QStringLiteral("cmdReChart"), QStringLiteral("Redraw Chart"),
                            {6840, 6600, 1575, 375});
    MakeLabel(fraChart, QStringLiteral("Label48"), QStringLiteral("Press F1 for Help"),
              {8880, 6660, 1815, 255}, Qt::AlignRight | Qt::AlignTop)
        ->setFont(DesignFont(8.25));
    // The list type is spelled out because the text boxes and the button are pointers of different
    // types, from which no common one would be deduced.
    for (QWidget* control : std::initializer_list<QWidget*>{txtStDate, txtEDate, cmdReChart})
        SetHelpTopic(control, kTopicChartTab);

    datChart = new DataControl(QStringLiteral("datChart"), this);

    ConnectHandler(cmdReChart, &QPushButton::clicked, this, &ChartTab::cmdReChart_Click);
    // A QLineEdit has no key press signal of its own, so the presses come through the
    // ControlEvents object of the box.
    ConnectHandler(ControlEvents::Of(txtStDate), &ControlEvents::KeyPress, this,
                   &ChartTab::txtStDate_KeyPress);
    ConnectHandler(ControlEvents::Of(txtEDate), &ControlEvents::KeyPress, this,
                   &ChartTab::txtEDate_KeyPress);
}

void ChartTab::EnterChartTab() { txtStDate->setFocus(); }

// Takes the same packed form as the check box colours and is applied to the frame, not to the
// controls one by one.
void ChartTab::ApplyBackColor(qint64 packed) { SetBackColor(fraChart, packed); }
