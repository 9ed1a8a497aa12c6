#pragma once
#include <QString>
#include <functional>

class QMenu;

// What the spelling choices of a text box's right-click menu do with the
// misspelt word they were offered for.
struct SpellingChoices {
    std::function<void(const QString& suggestion)> replace;
    std::function<void()> addToDictionary;
    std::function<void()> ignore;
};

// Puts the choices above the menu's own editing actions: up to five
// suggestions, "Add to My Dictionary" and "Ignore", then a separator.
void AddSpellingChoices(QMenu* menu, const QString& word, const SpellingChoices& choices);
