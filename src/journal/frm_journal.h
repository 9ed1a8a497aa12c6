#pragma once
#include <QWidget>

class DataControl;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolBar;

// The journal window. Its handlers are defined in the folder of the part of
// the journal they belong to; this header declares them all.
class frmJournal : public QWidget {
    Q_OBJECT
public:
    frmJournal();

    // The window's own variables that several handlers share.
    bool Cancel = false;
    QString ErrorStr;
    QString SearchStr;
    QString SortStr;
    QString SearchDescStr;

    // journal/journal_load.cpp
    void Form_Load();

    // The frame.
    QTabWidget* sstabMain;
    QLabel* lblStatus;
    QPushButton* cmdHelp;
    QPushButton* cmdLogoff;
    QPushButton* cmdQuit;
    QTimer* tmrLogOff;

    // Journal tab.
    QGroupBox* fraEntry;
    QToolBar* tbToolBar;
    QComboBox* cboFonts;
    QComboBox* cboFontSize;
    QComboBox* cboFontColor;

    // Personal Settings tab.
    QGroupBox* fraSettings;
    QLabel* Label29;
    QComboBox* cboFontDef;
    QComboBox* cboFontSizeDef;
    QComboBox* cboFontColorDef;

    // Sets a frame's or the window's background colour.
    static void SetBackColor(QWidget* widget, qint64 packed);

private:
    QWidget* AddTab(const QString& caption);
    void CreateFrame();
    void CreateJournalTab(QWidget* page);
    void CreateSettingsTab(QWidget* page);
};
