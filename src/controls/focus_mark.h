#pragma once

// A ring at the edge of the control that has the keyboard focus, in black or
// white, whichever stands out more from what the control shows there, so
// the focus is seen on every control (grids, colour swatches, tabs, buttons)
// whatever the style draws for it. On a tab bar it rings the current tab.
// Installed once; every window of ours installs it.
void InstallFocusMark();
