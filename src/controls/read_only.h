#pragma once
class QWidget;

// A read-only control still takes the focus and shows its value, so Tab
// and a screen reader reach it, but no key or click of the person changes
// it. Keys that move on (Tab, Shift+Tab, Ctrl+PageUp/PageDown) and F1 pass.
void SetReadOnly(QWidget* control, bool readOnly);
