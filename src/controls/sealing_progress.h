#pragma once

// Shows the progress of sealing a person's words when that takes a while
// (once, at the first sign-in to a journal from before).
void InstallSealingProgress();
