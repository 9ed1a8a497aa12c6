/*
 * Creates the journal window's printing controls and connects its print buttons. Two hidden boxes
 * on the entry frame are set up for composing a document and its footer, and two buttons on the
 * lookup frame for printing the list. The group boxes and cmdPrint are used here but not created,
 * so they must exist before this is called.
 */
#include "journal/frm_journal.h"

#include "controls/controls.h"
#include "controls/handler_guard.h"
#include "controls/help.h"
#include "controls/richtextbox.h"
#include "controls/twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace {

QPushButton* LookupButton(QGroupBox* frame, const QString& name, const QString& caption,
                          const QString& tip, Place place)
{
    QPushButton* button = MakeButton(frame, name, caption, place);
    button->setFont(DesignFont(8.25));
    button->setToolTip(tip);
    // Both buttons made here share the Lookup tab's help topic.
    SetHelpTopic(button, kTopicLookupTab);
    return button;
}

} // namespace

void frmJournal::CreatePrintingControls()
{
    // The header takes the format the document box starts with: a fixed
    // pitch, so its blanks line up as typed.
    rtfbTemp = new RichTextBox(fraEntry);
    rtfbTemp->setObjectName(u"rtfbTemp"_s);
    rtfbTemp->setFont(DesignFont(10, false, u"Courier New"_s));
    // The box gets the same family and size twice, as widget font and as base font; change both
    // together.
    rtfbTemp->setBaseFont(u"Courier New"_s, 10);
    rtfbTemp->hide();
    rtfbBuild = new RichTextBox(fraEntry);
    rtfbBuild->setObjectName(u"rtfbBuild"_s);
    rtfbBuild->setFont(DesignFont(9.75, true));
    rtfbBuild->setBaseFont(u"Arial"_s, 9.75);
    rtfbBuild->hide();

    cmdPrintReport = LookupButton(
        fraLookup, u"cmdPrintReport"_s, u"Print Report"_s,
        u"This button will Print a Report that matches the listings showing in the grid above."_s,
        {8640, 6360, 1815, 255});
    cmdPrintListed =
        LookupButton(fraLookup, u"cmdPrintListed"_s, u"Print All Entries Listed"_s,
                     u"This button will Print All the Actual Entries list in the grid above."_s,
                     {8400, 6720, 2295, 255});

    // cmdPrint is only connected here, so a second call would connect it again.
    ConnectHandler(cmdPrint, &QPushButton::clicked, this, &frmJournal::cmdPrint_Click);
    ConnectHandler(cmdPrintListed, &QPushButton::clicked, this, &frmJournal::cmdPrintListed_Click);
    ConnectHandler(cmdPrintReport, &QPushButton::clicked, this, &frmJournal::cmdPrintReport_Click);
}
