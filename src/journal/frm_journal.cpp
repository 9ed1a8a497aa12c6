#include "journal/frm_journal.h"

#include "platform/colours.h"
#include "platform/controls.h"
#include "platform/handler_guard.h"
#include "platform/twips.h"
#include "platform/widget_colours.h"
#include "store/main_module.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

frmJournal::frmJournal()
{
    setObjectName(QStringLiteral("frmJournal"));
    setWindowTitle(QStringLiteral("Daybrook"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(TwipsToPixels(11865), TwipsToPixels(8145));
    setFont(DesignFont());
    setProperty("helpContextId", 1000);
    SetBackColor(this, kDefaultBackColor);
    CreateFrame();

    ConnectHandler(sstabMain, &QTabWidget::currentChanged, this, &frmJournal::sstabMain_Changed);
    ConnectHandler(tmrLogOff, &QTimer::timeout, this, &frmJournal::tmrLogOff_Timer);
    ConnectHandler(cmdLogoff, &QPushButton::clicked, this, &frmJournal::cmdLogoff_Click);
    ConnectHandler(cmdQuit, &QPushButton::clicked, this, &frmJournal::cmdQuit_Click);
    ConnectHandler(cmdHelp, &QPushButton::clicked, this, &frmJournal::cmdHelp_Click);
}

QWidget* frmJournal::AddTab(const QString& caption)
{
    auto* page = new QWidget;
    sstabMain->addTab(page, caption);
    return page;
}

void frmJournal::CreateFrame()
{
    sstabMain = new QTabWidget(this);
    sstabMain->setObjectName(QStringLiteral("sstabMain"));
    PlaceTwips(sstabMain, 120, 120, 11655, 7455);
    CreateJournalTab(AddTab(QStringLiteral("Journal")));
    CreateLookupTab(AddTab(QStringLiteral("Lookup")));
    CreateSettingsTab(AddTab(QStringLiteral("Personal Settings")));
    CreatePeopleTab(AddTab(QStringLiteral("People/Category")));
    CreateChartTab(AddTab(QStringLiteral("Chart")));

    lblStatus = MakeLabel(this, QStringLiteral("lblStatus"), QString(), {120, 7680, 8415, 255});
    lblStatus->setWordWrap(false);
    SetForeColor(lblStatus, kPackedRed);
    cmdHelp = MakeButton(this, QStringLiteral("cmdHelp"), QStringLiteral("&Help"), {8640, 7680, 975, 375});
    cmdLogoff = MakeButton(this, QStringLiteral("cmdLogoff"), QStringLiteral("&Logoff"), {9720, 7680, 975, 375});
    cmdQuit = MakeButton(this, QStringLiteral("cmdQuit"), QStringLiteral("&Quit"), {10800, 7680, 975, 375});

    tmrLogOff = new QTimer(this);
    tmrLogOff->setObjectName(QStringLiteral("tmrLogOff"));
    tmrLogOff->setInterval(10000);
}

// The tab control tells only the new tab; the handler also wants the one left.
void frmJournal::sstabMain_Changed(int newTab)
{
    const int previous = m_currentTab;
    m_currentTab = newTab;
    sstabMain_Click(previous);
}

void frmJournal::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    if (windowState() & Qt::WindowMinimized)
        gMinimized = true;
    else if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        gMinimized = false;
}
