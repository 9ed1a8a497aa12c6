#pragma once
#include <QString>

// Turns the Jet dialect of our fixed statements into SQLite's: "Top N" into
// LIMIT, #m/d/yyyy# date literals into 'yyyy-mm-dd' text, True/False into
// 1/0. Quoted text is left alone. Typed values never pass through here: they
// travel as parameters.
QString TranslateJet(const QString& jet);
