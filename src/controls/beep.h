#pragma once

// The system beep that goes with every refused action.
void Beep();
int BeepCount(); // how many beeps so far, for tests
