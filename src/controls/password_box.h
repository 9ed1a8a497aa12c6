#pragma once

class QLineEdit;

// A password box tells a screen reader how many characters it holds, never
// which: the text events Qt's line control sends carry the typed
// characters, so every text event of a line edit that does not echo its
// text normally goes on with each character masked. Qt's own accessible
// side of such a box already gives no text to a reader who asks.
//
// Makes box a password box. The mask is laid over Qt's event delivery at
// the first one; an update handler installed before it (a test's) gets the
// masked events.
void HidePassword(QLineEdit* box);
