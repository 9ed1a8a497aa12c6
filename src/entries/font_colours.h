#pragma once
#include <QString>
#include <optional>

// The five font colours by the names the lists and the settings use:
// "Black", "Blue", "Red", "Green", "Yellow" as packed colours.
std::optional<qint64> FontColourValue(const QString& name);
