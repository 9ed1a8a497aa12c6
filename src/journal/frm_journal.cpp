#include "journal/frm_journal.h"

#include "charts/chart_tab.h"
#include "controls/accessible_roles.h"
#include "controls/controls.h"
#include "controls/fitting_label.h"
#include "controls/handler_guard.h"
#include "controls/help.h"
#include "controls/status_line.h"
#include "controls/twips.h"
#include "controls/widget_colours.h"
#include "engine/data_control.h"
#include "engine/main_module.h"
#include "entries/journal_tab.h"
#include "lookup/lookup_tab.h"
#include "people/people_tab.h"
#include "platform/colours.h"
#include "settings/settings_tab.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

namespace {

// Each tab makes its page within the tab control, then takes its place.
template <typename Tab> Tab* AddTab(QTabWidget* tabs, JournalFrame& frame, const QString& caption)
{
    auto* tab = new Tab(frame, tabs);
    tabs->addTab(tab, caption);
    return tab;
}

} // namespace

frmJournal::frmJournal()
{
    setObjectName(QStringLiteral("frmJournal"));
    setWindowTitle(QStringLiteral("Daybrook"));
    SetAccessibleRole(this, QAccessible::Window);
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFont(DesignFont());
    SetHelpTopic(this, kTopicContents);
    SetBackColor(this, kDefaultBackColor);
    CreateFrame();

    ConnectHandler(sstabMain, &QTabWidget::currentChanged, this, &frmJournal::sstabMain_Changed);
    ConnectHandler(tmrLogOff, &QTimer::timeout, this, &frmJournal::tmrLogOff_Timer);
    ConnectHandler(cmdLogoff, &QPushButton::clicked, this, &frmJournal::cmdLogoff_Click);
    ConnectHandler(cmdQuit, &QPushButton::clicked, this, &frmJournal::cmdQuit_Click);
    ConnectHandler(cmdHelp, &QPushButton::clicked, this, &frmJournal::cmdHelp_Click);
    // Each idle tick also keeps the draft of an entry being written, after
    // the tick has counted.
    ConnectHandler(tmrLogOff, &QTimer::timeout, journalTab, &JournalTab::KeepEntryDraft);
    WatchActivity();
}

void frmJournal::CreateFrame()
{
    sstabMain = new QTabWidget(this);
    sstabMain->setObjectName(QStringLiteral("sstabMain"));
    journalTab = AddTab<JournalTab>(sstabMain, *this, QStringLiteral("Journal"));
    lookupTab = AddTab<LookupTab>(sstabMain, *this, QStringLiteral("Lookup"));
    settingsTab = AddTab<SettingsTab>(sstabMain, *this, QStringLiteral("Personal Settings"));
    peopleTab = AddTab<PeopleTab>(sstabMain, *this, QStringLiteral("People/Category"));
    chartTab = AddTab<ChartTab>(sstabMain, *this, QStringLiteral("Chart"));
    // The tab pages' layouts are given for the area below the tabs, so the
    // control, and all below it, grows by the height of Qt's tab bar.
    const int tabs = PixelsToTwips(sstabMain->tabBar()->sizeHint().height() + 4);
    PlaceTwips(sstabMain, 120, 120, 11655, 7455 + tabs);

    // Three lines, and smaller letters for the longest messages, so they are
    // read whole; the window grows by the third line.
    const int statusHeight = 675;
    lblStatus = new FittingLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    PlaceTwips(lblStatus, 120, 7680 + tabs, 8415, statusHeight);
    SetForeColor(lblStatus, kPackedRed);
    MakeStatusLine(lblStatus);
    cmdHelp = MakeButton(this, QStringLiteral("cmdHelp"), QStringLiteral("&Help"),
                         {8640, 7680 + tabs, 975, 375});
    cmdLogoff = MakeButton(this, QStringLiteral("cmdLogoff"), QStringLiteral("&Logoff"),
                           {9720, 7680 + tabs, 975, 375});
    cmdQuit = MakeButton(this, QStringLiteral("cmdQuit"), QStringLiteral("&Quit"),
                         {10800, 7680 + tabs, 975, 375});
    setFixedSize(TwipsToPixels(11865), TwipsToPixels(7680 + tabs + statusHeight + 15));

    tmrLogOff = new QTimer(this);
    tmrLogOff->setObjectName(QStringLiteral("tmrLogOff"));
    tmrLogOff->setInterval(10000);
    datTemp = new DataControl(QStringLiteral("datTemp"), this);
}

// The tab control tells only the new tab; the handler also wants the one left.
void frmJournal::sstabMain_Changed(int newTab)
{
    const int previous = m_currentTab;
    m_currentTab = newTab;
    sstabMain_Click(previous);
}

// gMinimized follows the window: the login window comes back in the state
// the journal window was left in.
void frmJournal::FollowWindowState()
{
    if (windowState() & Qt::WindowMinimized)
        gMinimized = true;
    else if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        gMinimized = false;
}

void frmJournal::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        FollowWindowState();
}

// A window shown normal-sized after a minimized one was logged off has no
// state change to report.
void frmJournal::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FollowWindowState();
}
