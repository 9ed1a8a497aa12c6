/*
 * Turns each character of a string into a key click, with a few characters standing for editing
 * keys and Ctrl shortcuts.
 */
#include "support/pressed_keys.h"

#include <QApplication>
#include <QTest>

void PressKeys(const QString& keys)
{
    for (const QChar key : keys) {
        // Asked afresh for each key, because the key before may have moved the focus.
        QWidget* focused = QApplication::focusWidget();
        // The characters tested here cannot be typed as themselves, < and > included.
        if (key == u'\b')
            QTest::keyClick(focused, Qt::Key_Backspace);
        else if (key == u'\x7f')
            QTest::keyClick(focused, Qt::Key_Delete);
        else if (key == u'\r')
            QTest::keyClick(focused, Qt::Key_Return);
        else if (key == u'<')
            QTest::keyClick(focused, Qt::Key_Left);
        else if (key == u'>')
            QTest::keyClick(focused, Qt::Key_Right);
        else if (key == u'\x1a')
            QTest::keyClick(focused, Qt::Key_Z, Qt::ControlModifier);
        else if (key == u'\x03')
            QTest::keyClick(focused, Qt::Key_C, Qt::ControlModifier);
        else if (key == u'\x17')
            QTest::keyClick(focused, Qt::Key_Backspace, Qt::ControlModifier);
        else
            QTest::keyClicks(focused, QString(key));
    }
}
