#pragma once

class QLineEdit;

// A one-line box keeps its text on one line: a line break or a tab that
// reaches it (pasted, dropped or set by the program) becomes a blank, a line
// break of CR and LF one blank.
void KeepOnOneLine(QLineEdit* box);
