#pragma once
// The program's windows, each loaded on first use and unloaded by name, so
// that the login and journal windows can hand over to each other.
class frmLogin;
class frmJournal;

// Loads the login window if it is not loaded (its Form_Load runs), shows it
// and runs its Form_Activate.
frmLogin* ShowLoginWindow();
frmLogin* LoginWindow(); // nullptr when not loaded
void UnloadLoginWindow();

// Loads the journal window hidden if it is not loaded (its Form_Load runs).
frmJournal* LoadJournalWindow();
frmJournal* JournalWindow(); // nullptr when not loaded
void UnloadJournalWindow();
