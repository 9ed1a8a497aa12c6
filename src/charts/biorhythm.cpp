#include "journal/frm_journal.h"

// The biorhythm beside an entry is drawn here once the biorhythm is built;
// until then the picture stays empty.
void frmJournal::DrawBiorhythm() {}
