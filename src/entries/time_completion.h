#pragma once
#include <QString>

// What the entry's time box shows after the user leaves it: short times with
// a or p ("9a", "930a", "930pm", "9:30 pm") become four-digit military time
// ("0900", "0930", "2130", "2130"); every other text, "Trip" as much as
// "930" or "25p", stays as typed.
QString CompleteTime(const QString& typed);
