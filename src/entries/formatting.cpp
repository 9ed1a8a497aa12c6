/*
 * Applies the toolbar's buttons and lists to the selected text of the entry and shows the
 * selection's formatting back on them. A press or pick goes through a handler to the text box's
 * setters; a change of selection comes back through BringToolbarInLine, which only sets what the
 * controls show and so starts no further formatting. PickFormatItem lets a program make a pick by
 * calling the same list handlers. The text box holds the formatting itself, and an invalid
 * QVariant from it stands for a mixed selection.
 */
#include "entries/journal_tab.h"

#include "controls/mouse_pointer.h"
#include "controls/richtextbox.h"
#include "entries/font_colours.h"
#include "platform/numbers.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>

namespace {

// The opposite of a mixed selection's style is the style on throughout.
bool Opposite(const QVariant& state) { return !(state.isValid() && state.toBool()); }

// The rich-text box's alignment numbers for the toolbar's keys.
constexpr int kLeft = 0;
// Right comes before centre here, unlike on the toolbar, so these numbers can't be taken from a
// button's position.
constexpr int kRight = 1;
constexpr int kCentre = 2;

} // namespace

void JournalTab::tbToolBar_ButtonClick(QAction* button)
{
    ResetIdle();
    // The style keys reach the buttons in a text that is only viewed too;
    // an entry changes only while it is being written.
    if (m_entryState == EntryState::Viewing)
        return;
    // The object name given in the constructor picks the branch, not the button's text or tip.
    const QString key = button->objectName();
    // Read before the setFocus below, after which it would always be true. Cut, Copy and Paste act
    // only when the text had the focus at the press.
    const bool editorActive = window()->focusWidget() == rtfbDescription;
    if (key == QLatin1String("Bold")) {
        // The new style comes from the text, not from the button, whose checked state Qt has
        // already flipped. Bold throughout gives false; plain or mixed gives true.
        rtfbDescription->setSelBold(Opposite(rtfbDescription->SelBold()));
    } else if (key == QLatin1String("Italic")) {
        rtfbDescription->setSelItalic(Opposite(rtfbDescription->SelItalic()));
    } else if (key == QLatin1String("Underline")) {
        rtfbDescription->setSelUnderline(Opposite(rtfbDescription->SelUnderline()));
    } else if (key == QLatin1String("Left")) {
        rtfbDescription->setSelAlignment(kLeft);
    } else if (key == QLatin1String("Center")) {
        rtfbDescription->setSelAlignment(kCentre);
    } else if (key == QLatin1String("Right")) {
        rtfbDescription->setSelAlignment(kRight);
    } else if ((key == QLatin1String("Copy") || key == QLatin1String("Cut")) && editorActive) {
        // The selection's characters only, as plain text.
        QClipboard* clipboard = QApplication::clipboard();
        clipboard->clear();
        clipboard->setText(rtfbDescription->SelText());
        // Cut copies first, because replacing the selection would leave SelText nothing to read.
        if (key == QLatin1String("Cut"))
            rtfbDescription->setSelText(QString());
    } else if (key == QLatin1String("Paste") && editorActive) {
        // The box pastes as its own Ctrl+V does, once this handler is done.
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
            QCoreApplication::postEvent(rtfbDescription,
                                        new QKeyEvent(type, Qt::Key_V, Qt::ControlModifier));
    } else if (key == QLatin1String("Help")) {
        // A toggle: the default pointer becomes the question arrow, and whichever other pointer is
        // showing goes back to the default.
        SetMousePointer(window(),
                        MousePointer(window()) == vbDefault ? vbArrowQuestion : vbDefault);
    }
    rtfbDescription->setFocus();
    // A pressed button shows what the text now is, also after a mixed selection.
    BringToolbarInLine();
}

// Unlike the buttons, the lists also apply while viewing, since ActivateJournalTab sends the font
// defaults through these handlers. Only the focus depends on an entry being written.
void JournalTab::cboFonts_Click()
{
    ResetIdle();
    rtfbDescription->setSelFontName(cboFonts->currentText());
    if (m_entryState != EntryState::Viewing && !rtfbDescription->isHidden())
        rtfbDescription->setFocus();
}

void JournalTab::cboFontSize_Click()
{
    ResetIdle();
    rtfbDescription->setSelFontSize(Val(cboFontSize->currentText()));
    if (m_entryState != EntryState::Viewing && !rtfbDescription->isHidden())
        rtfbDescription->setFocus();
}

void JournalTab::cboFontColor_Click()
{
    // No chosen item (-1), or a name FontColourValue doesn't know, leaves the text's colour alone.
    if (const int chosen = cboFontColor->currentIndex(); chosen >= 0)
        if (const auto colour = FontColourValue(cboFontColor->itemText(chosen)))
            rtfbDescription->setSelColor(*colour);
    // isHidden() tells only of the box's own hiding, not of a page standing behind another, so the
    // current tab is asked for as well.
    if (m_frame.CurrentTab() == JournalFrame::TabJournal && m_entryState != EntryState::Viewing &&
        !rtfbDescription->isHidden())
        rtfbDescription->setFocus();
}

// Qt emits activated only for a user's choice, so a pick by program has to call the list's handler
// itself.
void JournalTab::PickFormatItem(QComboBox* list, int index)
{
    if (index < 0)
        return;
    // Compared before setCurrentIndex, after which the two would be equal.
    const bool changed = index != list->currentIndex();
    list->setCurrentIndex(index);
    list->setEditText(list->itemText(index)); // it may show the selection's font
    // Choosing the item already chosen applies nothing: a selection made
    // in the text keeps its own formatting.
    if (!changed)
        return;
    if (list == cboFonts)
        cboFonts_Click();
    else if (list == cboFontSize)
        cboFontSize_Click();
    else if (list == cboFontColor)
        cboFontColor_Click();
}

void JournalTab::rtfbDescription_SelChange()
{
    ResetIdle();
    BringToolbarInLine();
}

// setChecked emits no triggered and setCurrentIndex no activated, so showing the state can't run
// the button or colour handler.
void JournalTab::BringToolbarInLine()
{
    const struct {
        const char* key;
        QVariant state;
    } styles[] = {{"Bold", rtfbDescription->SelBold()},
                  {"Italic", rtfbDescription->SelItalic()},
                  {"Underline", rtfbDescription->SelUnderline()}};
    // A mixed style leaves its button as it stood.
    for (const auto& style : styles)
        if (style.state.isValid())
            ToolbarButton(QString::fromLatin1(style.key))->setChecked(style.state.toBool());

    // No action group keeps the three alignment buttons exclusive. This does: kRight (1) checks
    // Right and unchecks the other two, even when a press has just flipped one off.
    const QVariant alignment = rtfbDescription->SelAlignment();
    if (alignment.isValid()) {
        const int value = alignment.toInt();
        if (value == kLeft || value == kCentre || value == kRight) {
            ToolbarButton(QStringLiteral("Left"))->setChecked(value == kLeft);
            ToolbarButton(QStringLiteral("Center"))->setChecked(value == kCentre);
            ToolbarButton(QStringLiteral("Right"))->setChecked(value == kRight);
        }
    }

    if (const QVariant name = rtfbDescription->SelFontName(); name.isValid())
        cboFonts->setEditText(name.toString());
    if (const QVariant size = rtfbDescription->SelFontSize(); size.isValid())
        cboFontSize->setEditText(QString::number(RoundHalfEven(size.toDouble())));
    // An unknown item name gives an empty optional, which equals no number. A colour that matches
    // no item leaves the list where it was.
    if (const QVariant colour = rtfbDescription->SelColor(); colour.isValid())
        for (int i = 0; i < cboFontColor->count(); ++i)
            if (FontColourValue(cboFontColor->itemText(i)) == colour.toLongLong())
                cboFontColor->setCurrentIndex(i);
}
