#pragma once
#include "platform/numbers.h"

#include <QVariant>

// A stored rating as a whole number; an entry without one counts as neutral.
inline int RatingOf(const QVariant& value)
{
    return value.isValid() ? int(RoundHalfEven(Val(value.toString()))) : 5;
}
