/*
 * Reads the pattern afresh for each call, then matches once.
 */
#include "engine/jet_like.h"

#include "engine/jet_pattern.h"

bool JetLike(QStringView text, QStringView pattern) { return JetPattern(pattern).Matches(text); }
