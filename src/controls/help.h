#pragma once

class QWidget;

// Help topics are numbers. A widget carries its topic in the dynamic property
// "helpContextId" (an int; 0 or missing means none). The help file has one
// anchor per topic (id="1000", id="1100", ...).

enum HelpTopic {
    kTopicContents = 1000, // signing in and the journal window as a whole
    kTopicJournalTab = 1100,
    kTopicLookupTab = 1200,
    kTopicSettingsTab = 1300,
    kTopicPeopleTab = 1400,
    kTopicChartTab = 1500,
};
void SetHelpTopic(QWidget* widget, HelpTopic topic);

// The widget's topic, else its nearest container's, else its window's, else 0.
int HelpTopicFor(const QWidget* widget);

// Opens the program's help viewer (one window, object name "HelpViewer") on
// the help file at the topic's anchor; topic 0 opens the top. A help file that
// cannot be read is named in the viewer instead.
void ShowHelp(int topic);

// Closes the help viewer, with the window the help was about.
void CloseHelp();

// F1 anywhere in the program's windows opens the help at the topic of the
// widget that has the focus (else the active window's). Installing twice is
// harmless.
void InstallHelpKey();

// What sending F1 to a window means: the help at the topic of the window's
// focused widget, else the window's own.
void SendHelpKey(QWidget* window);

// For tests: the topic last opened (-1 when none since the start or the last
// ResetHelp), and a fresh start with the viewer hidden.
int LastHelpTopic();
void ResetHelp();
