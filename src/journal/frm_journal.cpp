#include "journal/frm_journal.h"

#include "platform/colours.h"
#include "platform/twips.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>

namespace {

QPushButton* Button(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

QComboBox* Combo(QWidget* parent, const QString& name, bool editable)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(editable);
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

QGroupBox* Frame(QWidget* parent, const QString& name, const QString& caption = {})
{
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    frame->setAutoFillBackground(true);
    return frame;
}

} // namespace

frmJournal::frmJournal()
{
    setObjectName(QStringLiteral("frmJournal"));
    setWindowTitle(QStringLiteral("Daybrook"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(TwipsToPixels(11865), TwipsToPixels(8145));
    setFont(DesignFont());
    setAutoFillBackground(true);
    setProperty("helpContextId", 1000);
    SetBackColor(this, kDefaultBackColor);
    CreateFrame();
}

void frmJournal::SetBackColor(QWidget* widget, qint64 packed)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, ColorFromPacked(packed));
    widget->setPalette(palette);
}

QWidget* frmJournal::AddTab(const QString& caption)
{
    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    sstabMain->addTab(page, caption);
    return page;
}

void frmJournal::CreateFrame()
{
    sstabMain = new QTabWidget(this);
    sstabMain->setObjectName(QStringLiteral("sstabMain"));
    PlaceTwips(sstabMain, 120, 120, 11655, 7455);
    CreateJournalTab(AddTab(QStringLiteral("Journal")));
    AddTab(QStringLiteral("Lookup"));
    CreateSettingsTab(AddTab(QStringLiteral("Personal Settings")));
    AddTab(QStringLiteral("People/Category"));
    AddTab(QStringLiteral("Chart"));

    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    PlaceTwips(lblStatus, 120, 7680, 8415, 255);
    QPalette red = lblStatus->palette();
    red.setColor(QPalette::WindowText, ColorFromPacked(kPackedRed));
    lblStatus->setPalette(red);

    cmdHelp = Button(this, QStringLiteral("cmdHelp"), QStringLiteral("&Help"));
    PlaceTwips(cmdHelp, 8640, 7680, 975, 375);
    cmdLogoff = Button(this, QStringLiteral("cmdLogoff"), QStringLiteral("&Logoff"));
    PlaceTwips(cmdLogoff, 9720, 7680, 975, 375);
    cmdQuit = Button(this, QStringLiteral("cmdQuit"), QStringLiteral("&Quit"));
    PlaceTwips(cmdQuit, 10800, 7680, 975, 375);

    tmrLogOff = new QTimer(this);
    tmrLogOff->setObjectName(QStringLiteral("tmrLogOff"));
    tmrLogOff->setInterval(10000);
}

void frmJournal::CreateJournalTab(QWidget* page)
{
    fraEntry = Frame(page, QStringLiteral("fraEntry"));
    PlaceTwips(fraEntry, 120, 120, 10815, 6615);
    fraEntry->setEnabled(false);
    tbToolBar = new QToolBar(fraEntry);
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    PlaceTwips(tbToolBar, 120, 960, 9465, 390);
    cboFonts = Combo(tbToolBar, QStringLiteral("cboFonts"), false);
    cboFonts->setMinimumWidth(TwipsToPixels(2400));
    cboFontSize = Combo(tbToolBar, QStringLiteral("cboFontSize"), false);
    cboFontColor = Combo(tbToolBar, QStringLiteral("cboFontColor"), false);
    tbToolBar->addWidget(cboFonts);
    tbToolBar->addWidget(cboFontSize);
    tbToolBar->addWidget(cboFontColor);
}

void frmJournal::CreateSettingsTab(QWidget* page)
{
    fraSettings = Frame(page, QStringLiteral("fraSettings"));
    PlaceTwips(fraSettings, 360, 120, 10815, 7095);
    Label29 = new QLabel(QStringLiteral("Font Defaults"), fraSettings);
    Label29->setObjectName(QStringLiteral("Label29"));
    PlaceTwips(Label29, 1200, 3840, 1455, 255);
    cboFontDef = Combo(fraSettings, QStringLiteral("cboFontDef"), true);
    PlaceTwips(cboFontDef, 2760, 3780, 2895, 360);
    cboFontSizeDef = Combo(fraSettings, QStringLiteral("cboFontSizeDef"), true);
    PlaceTwips(cboFontSizeDef, 5760, 3780, 855, 360);
    cboFontColorDef = Combo(fraSettings, QStringLiteral("cboFontColorDef"), true);
    PlaceTwips(cboFontColorDef, 6720, 3780, 1215, 360);
}
