#pragma once
#include <QWidget>

#include <functional>

// A window of ours. Form_Load runs once when it is loaded; Form_Activate runs
// whenever our program makes it the active window (never on the desktop's own
// activation, which would also fire on a switch between applications).
class Form : public QWidget {
    Q_OBJECT
public:
    // Starts from the designed colours, not the desktop theme's, with the
    // focus marked on every control.
    explicit Form(QWidget* parent = nullptr);
    virtual void Form_Load() = 0;
    virtual void Form_Activate() = 0;
};

// The windows by name. The program registers how each one is made, so that
// windows open and close each other by name without knowing each other's
// code (the login and journal windows hand over to each other).
inline const QString kLoginForm = QStringLiteral("frmLogin");
inline const QString kJournalForm = QStringLiteral("frmJournal");
inline const QString kUserForm = QStringLiteral("frmUser");
// What the confirmation window frmUser is opened for (gConfirmMode).
inline const QString kConfirmProtectedEntry = QStringLiteral("frmJournal");
inline const QString kConfirmAccountDeletion = QStringLiteral("DeleteUser");

// Where a window of frame size goes in the screen's available area: centred
// where it fits, else at the area's left or top edge, so its title bar and
// first controls are always on the screen.
QPoint PlacedWithin(const QSize& frame, const QRect& available);
// Moves a window there on its screen; a resizable one first shrinks to fit.
void PlaceOnScreen(QWidget* window);

void RegisterForm(const QString& name, std::function<Form*()> make);
// Loads the window hidden (placed on the screen, its Form_Load run) if it is not loaded.
Form* LoadForm(const QString& name);
Form* LoadedForm(const QString& name); // nullptr when not loaded
// Loads the window if needed, enables and shows it, and runs its Form_Activate.
Form* ShowForm(const QString& name);
// Hides the window; it is deleted once the running handler has returned, as
// unloading happens from inside the window's own handlers.
void UnloadForm(const QString& name);
