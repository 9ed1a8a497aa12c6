#include "journal/frm_journal.h"

#include "controls/forms.h"
#include "engine/main_module.h"

// The confirmation window takes all input until it hands back to this
// window; the idle timer does not count while this window is disabled.
void frmJournal::OpenConfirmation(const QString& mode)
{
    setEnabled(false);
    gConfirmMode = mode;
    // Its own window, kept above this one as a message box is.
    Form* confirmation = LoadForm(kUserForm);
    confirmation->setParent(this, confirmation->windowFlags());
    ShowForm(kUserForm);
}
