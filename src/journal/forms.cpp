/*
 * Holds the one login window and the one journal window, creating each when it is first asked for.
 * Form_Load runs once for a new window, while the login window's Form_Activate runs at each
 * showing.
 */
#include "journal/forms.h"

#include "journal/frm_journal.h"
#include "login/frm_login.h"
#include "platform/twips.h"

#include <QPointer>

namespace {
QPointer<frmLogin> g_login;
QPointer<frmJournal> g_journal;

// Unloading happens from inside the window's own handlers, so the object
// goes once the handler has returned.
void Unload(QWidget* window)
{
    if (!window)
        return;
    // Deletion waits for the event loop, so the window is hidden now.
    window->hide();
    window->deleteLater();
}
} // namespace

frmLogin* ShowLoginWindow()
{
    if (!g_login) {
        g_login = new frmLogin;
        CentreOnScreen(g_login);
        g_login->Form_Load();
    }
    g_login->setEnabled(true);
    g_login->show();
    g_login->Form_Activate();
    return g_login;
}

frmLogin* LoginWindow() { return g_login; }

void UnloadLoginWindow()
{
    Unload(g_login);
    // Cleared at once: until the deferred deletion happens the pointer would still lead to the old
    // window, and ShowLoginWindow would reuse it.
    g_login = nullptr;
}

frmJournal* LoadJournalWindow()
{
    if (!g_journal) {
        g_journal = new frmJournal;
        CentreOnScreen(g_journal);
        g_journal->Form_Load();
    }
    return g_journal;
}

frmJournal* JournalWindow() { return g_journal; }

void UnloadJournalWindow()
{
    Unload(g_journal);
    g_journal = nullptr;
}
