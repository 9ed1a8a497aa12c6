#include "settings/settings_tab.h"

#include "controls/forms.h"
#include "controls/msgbox.h"

void SettingsTab::cmdDeleteUser_Click()
{
    // The journal window's return from the confirmation window would show
    // another entry over the one being written.
    if (m_frame.RefusedWhileWriting())
        return;
    const QString title = QStringLiteral("Confirm Deletion of User");
    const QString reallySure =
        QStringLiteral("Are you SURE... I mean REALLY SURE that you want to DELETE") + kCrLf +
        QStringLiteral("ALL your Journal Entries AND YOURSELF from this Computer?");
    if (MsgBox(reallySure + kCrLf + kCrLf +
                   QStringLiteral("You need to be REALLY SURE HERE, because once you do this... "
                                  "Nothing you Entered will Exist or be Retrievable!!"),
               vbYesNo | vbDefaultButton2, title) == vbYes &&
        MsgBox(QStringLiteral("This feature should ONLY be used if you have Already Copied the "
                              "Daybrook.mdb file to another computer!") +
                   kCrLf + kCrLf + reallySure,
               vbYesNo | vbDefaultButton2, title) == vbYes) {
        // The confirmation window deletes the account and ends the program.
        m_frame.OpenConfirmation(kConfirmAccountDeletion);
        return;
    }
    m_frame.SetStatus(QStringLiteral("User Deletion Cancelled!"));
}
