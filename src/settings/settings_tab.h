#pragma once
#include "journal/journal_frame.h"

class DataControl;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The Personal Settings tab: password, birth date and biorhythm, background
// colour, font defaults, logoff minutes, printer, and deleting oneself. Its
// handlers are defined in settings/, in the file named beside each group.
class SettingsTab : public TabPage {
    Q_OBJECT
public:
    SettingsTab(JournalFrame& frame, QWidget* parent); // settings/settings_tab.cpp

    // The font defaults' and the toolbar's lists hold the same items.
    void FillFontLists(const QStringList& fonts, const QStringList& sizes,
                       const QStringList& colours);
    void ApplyBackColor(qint64 packed);
    // settings/settings_activate.cpp: the tab's share of Form_Activate, and
    // arriving at the tab.
    void ActivateSettingsTab();
    void EnterSettingsTab();

    QGroupBox* fraSettings;
    QLineEdit* txtBDate;
    QCheckBox* chkDisplayBio;
    QComboBox* cboFontDef;
    QComboBox* cboFontSizeDef;
    QComboBox* cboFontColorDef;
    QLineEdit* txtLogMin;
    QComboBox* cboPrinter;
    QLabel* lblVersion;
    QLabel* lblJournalPath; // the journal file in use, under the version
    QLineEdit* txtOldPassword;
    QLineEdit* txtNewPassword;
    QLineEdit* txtConfirmPassword;
    QPushButton* cmdPasswordUpdate;
    QPushButton* cmdSaveBio;
    QGroupBox* fraColors;
    QList<QPushButton*> cmdC0; // the palette, 21 colours
    QPushButton* cmdSaveColor;
    QPushButton* cmdSaveFont;
    QPushButton* cmdSaveLogMin;
    QPushButton* cmdSavePrinter;
    QPushButton* cmdDeleteUser;
    DataControl* datTemp; // the signed-in user's row
    // settings/palette.cpp: trying out a colour.
    void cmdC0_Click(int index);
    // settings/save_settings.cpp: each group's button.
    void cmdPasswordUpdate_Click();
    void cmdSaveColor_Click();
    void cmdSaveBio_Click();
    void cmdSaveFont_Click();
    void cmdSaveLogMin_Click();
    void cmdSavePrinter_Click();
    // settings/delete_user.cpp: asks twice, then the confirmation window
    // takes the password and deletes the account.
    void cmdDeleteUser_Click();
};
