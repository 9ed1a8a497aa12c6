#pragma once
#include "platform/colours.h"

// The chosen option of each of the Lookup tab's groups is red, the others an
// almost black red (18, not the system's button text colour).
constexpr qint64 kChosenOption = kPackedRed;
constexpr qint64 kUnchosenOption = 0x000012;
