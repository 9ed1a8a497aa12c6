#pragma once
#include <QString>

// A window's one message line is its own label named "lblStatus". A window
// that hands its outcome back to another writes it there by that window's
// name, as windows know each other only by name.
void SetStatusLine(const QString& formName, const QString& text);
