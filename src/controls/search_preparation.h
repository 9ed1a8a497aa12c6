#pragma once

// Shows the progress of preparing a journal for searching when that takes a
// while (once, for a journal written before the search kept plain texts).
void InstallSearchPreparationProgress();
