#pragma once
#include <QString>

class QLabel;

// A window's one message line is its own label named "lblStatus". A window
// that hands its outcome back to another writes it there by that window's
// name, as windows know each other only by name.
void SetStatusLine(const QString& formName, const QString& text);

// A label whose text is a message of the program (the status lines, the
// login window's notice, the Lookup count): a screen reader meets it as a
// status bar named by its text, where it can be read again at any time.
void MakeStatusLine(QLabel* label);

// Puts text on a line made by MakeStatusLine and has a screen reader say it,
// also when the same message comes again after another action.
void ShowStatus(QLabel* line, const QString& text);
