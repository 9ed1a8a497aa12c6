// What a screen reader is told of a password typed into a password box: how
// many characters, never which.
#include "controls/dbcombo.h"
#include "entries/journal_tab.h"
#include "journal/frm_journal.h"
#include "login/frm_login.h"
#include "login/frm_user.h"
#include "settings/settings_tab.h"
#include "support/fixture.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Typed, edited and typed again; none of its characters is a password
// character of any style.
const QString kSecret = u"Kq7#zW"_s;

// The text of every text event the readers' side received.
struct Told {
    QString what;
    QString text;
};
QList<Told> gTold;

void ReaderHears(QAccessibleEvent* event)
{
    const QString name = event->object() ? event->object()->objectName() : QString();
    switch (event->type()) {
    case QAccessible::TextInserted:
        gTold << Told{name + u" insert"_s,
                      static_cast<QAccessibleTextInsertEvent*>(event)->textInserted()};
        break;
    case QAccessible::TextRemoved:
        gTold << Told{name + u" remove"_s,
                      static_cast<QAccessibleTextRemoveEvent*>(event)->textRemoved()};
        break;
    case QAccessible::TextUpdated: {
        const auto* update = static_cast<QAccessibleTextUpdateEvent*>(event);
        gTold << Told{name + u" update"_s, update->textRemoved() + update->textInserted()};
        break;
    }
    default:
        break;
    }
}

bool HoldsSecret(const QString& text)
{
    return std::any_of(kSecret.cbegin(), kSecret.cend(), [&](QChar c) { return text.contains(c); });
}

// Everything a reader can ask the box for over its text, name and value.
QStringList Readable(QAccessibleInterface* box)
{
    QStringList read;
    for (const QAccessible::Text t :
         {QAccessible::Name, QAccessible::Value, QAccessible::Description, QAccessible::Help})
        read << box->text(t);
    QAccessibleTextInterface* text = box->textInterface();
    const int count = text->characterCount();
    read << text->text(0, count);
    for (int offset = 0; offset <= count; ++offset)
        for (const auto boundary : {QAccessible::CharBoundary, QAccessible::WordBoundary,
                                    QAccessible::LineBoundary, QAccessible::NoBoundary}) {
            int start = 0, end = 0;
            read << text->textAtOffset(offset, boundary, &start, &end)
                 << text->textBeforeOffset(offset, boundary, &start, &end)
                 << text->textAfterOffset(offset, boundary, &start, &end);
        }
    for (int i = 0; i < text->selectionCount(); ++i) {
        int start = 0, end = 0;
        text->selection(i, &start, &end);
        read << text->text(start, end);
    }
    return read;
}

// The text of the caption whose buddy the box is.
QString CaptionOf(QLineEdit* box)
{
    for (const QLabel* label : box->window()->findChildren<QLabel*>())
        if (label->buddy() == box)
            return label->text();
    return QString();
}

// The window with the box, shown as a person reaches it.
QLineEdit* Reach(Fixture& f, const QString& window, const QString& box)
{
    const qint64 ann = f.AddReturningUser(u"Ann"_s, u"pw"_s);
    if (window == u"login"_s) {
        frmLogin* login = ShowLoginWindow();
        if (box == u"txtConfirmPassword"_s) {
            login->dbcboUser->setText(u"New User"_s);
            TypeAndEnter(login->txtPassword, QString());
        }
        return login->findChild<QLineEdit*>(box);
    }
    f.AddEntry(ann, QDate(2002, 3, 1), u"0900"_s, u"Day"_s);
    f.Exec(u"UPDATE Entry SET EntryLock=1"_s);
    frmJournal* w = f.SignIn(u"Ann"_s, u"pw"_s);
    if (!w)
        return nullptr;
    if (window == u"settings"_s) {
        w->sstabMain->setCurrentIndex(frmJournal::TabSettings);
        return w->settingsTab->findChild<QLineEdit*>(box);
    }
    if (window == u"entry deletion"_s) {
        QTest::mouseClick(w->journalTab->cmdDelete, Qt::LeftButton);
    } else {
        w->sstabMain->setCurrentIndex(frmJournal::TabSettings);
        f.boxes.Answer(u"Confirm Deletion of User"_s, vbYes);
        f.boxes.Answer(u"Confirm Deletion of User"_s, vbYes);
        QTest::mouseClick(w->settingsTab->cmdDeleteUser, Qt::LeftButton);
    }
    return UserWindow() ? UserWindow()->findChild<QLineEdit*>(box) : nullptr;
}

// The box reached, given the focus, and the secret typed into it with keys:
// typed, corrected, a part selected and typed over, all replaced. What the
// readers' side heard of it is in gTold.
QLineEdit* TypedInto(Fixture& f, const QString& window, const QString& box)
{
    QLineEdit* field = Reach(f, window, box);
    if (!field || !field->isVisible())
        return nullptr;
    field->window()->activateWindow();
    field->setFocus(Qt::MouseFocusReason);
    // On a desktop the window manager hands the focus over in its time.
    if (!QTest::qWaitFor([&] { return QApplication::focusWidget() == field; }))
        return nullptr;
    QWidget* focused = QApplication::focusWidget();
    gTold.clear();
    QTest::keyClicks(focused, kSecret);
    QTest::keyClick(focused, Qt::Key_Backspace);
    QTest::keyClick(focused, Qt::Key_Left);
    QTest::keyClick(focused, Qt::Key_Delete);
    QTest::keyClick(focused, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClicks(focused, kSecret.left(2));
    QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focused, kSecret);
    return field->text() == kSecret ? field : nullptr;
}

} // namespace

class TestPasswordBox : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Before the first password box, as the readers' bridge is.
        QAccessible::installUpdateHandler(ReaderHears);
        // Run by test_atspi, the program's bridge to the readers starts
        // once the accessibility bus has answered.
        if (qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
            QTRY_VERIFY(QAccessible::isActive());
    }

    void boxes_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::newRow("login password") << u"login"_s << u"txtPassword"_s;
        QTest::newRow("new user's confirmation") << u"login"_s << u"txtConfirmPassword"_s;
        QTest::newRow("settings, old") << u"settings"_s << u"txtOldPassword"_s;
        QTest::newRow("settings, new") << u"settings"_s << u"txtNewPassword"_s;
        QTest::newRow("settings, confirm") << u"settings"_s << u"txtConfirmPassword"_s;
        QTest::newRow("entry deletion") << u"entry deletion"_s << u"txtPswd"_s;
        QTest::newRow("Delete Myself, password") << u"account deletion"_s << u"txtPswd"_s;
        QTest::newRow("Delete Myself, confirm") << u"account deletion"_s << u"txtConfirmPswd"_s;
    }

    // What a reader may ask the box holding a password: its role and its
    // caption, how many characters; none of them.
    void readerAsksNoCharacter_data() { boxes_data(); }
    void readerAsksNoCharacter()
    {
        QFETCH(QString, window);
        QFETCH(QString, box);
        Fixture f;
        QLineEdit* field = TypedInto(f, window, box);
        QVERIFY(field);
        QAccessibleInterface* item = QAccessible::queryAccessibleInterface(field);
        QCOMPARE(item->role(), QAccessible::EditableText);
        QVERIFY(item->state().passwordEdit);
        const QString caption = CaptionOf(field);
        QVERIFY(!caption.isEmpty());
        QCOMPARE(item->text(QAccessible::Name), caption);
        QCOMPARE(item->textInterface()->characterCount(), kSecret.size());
        for (const QString& read : Readable(item))
            QVERIFY2(!HoldsSecret(read), "the box gives a typed character");
        // Nor is any copied or cut to the clipboard.
        QApplication::clipboard()->clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::ControlModifier);
        QVERIFY(!HoldsSecret(QApplication::clipboard()->text()));
    }

    // What a reader hears while the password is typed, edited and emptied.
    // Qt tells only a reader's bridge: test_atspi runs this on one.
    void readerHearsNoCharacter_data() { boxes_data(); }
    void readerHearsNoCharacter()
    {
        if (!QAccessible::isActive())
            QSKIP("no reader's bridge");
        QFETCH(QString, window);
        QFETCH(QString, box);
        Fixture f;
        QLineEdit* field = TypedInto(f, window, box);
        QVERIFY(field);
        // Emptied by the program, as after a wrong password.
        field->clear();
        int typed = 0;
        for (const Told& told : std::as_const(gTold)) {
            QVERIFY2(!HoldsSecret(told.text),
                     qPrintable(told.what + u" holds a typed character"_s));
            if (told.what == box + u" insert"_s)
                typed += told.text.size();
        }
        // A reader still hears that characters came.
        QCOMPARE(typed, 2 * kSecret.size() + 2);
    }
};

QTEST_MAIN(TestPasswordBox)
#include "test_password_box.moc"
