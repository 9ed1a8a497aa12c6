#pragma once
// Keys sent one by one to whatever widget has the focus, as a person types.
#include <QString>

// \b Backspace, \x7f Delete, \r Return, < Left, > Right, \x1a Ctrl+Z,
// \x03 Ctrl+C, \x17 Ctrl+Backspace; any other character is typed.
void PressKeys(const QString& keys);
