/*
 * Builds the spelling actions as children of the menu, which therefore owns them, and puts them in
 * front of its existing actions in one go.
 */
#include "controls/spelling_menu.h"

#include "platform/spell_checker.h"

#include <QMenu>

using namespace Qt::Literals::StringLiterals;

void AddSpellingChoices(QMenu* menu, const QString& word, const SpellingChoices& choices)
{
    QList<QAction*> added;
    const QStringList suggestions = SpellChecker::Shared().Suggestions(word);
    for (const QString& suggestion : suggestions) {
        // A single ampersand would mark a shortcut key: "R&D" is labelled "R&&D" to show properly,
        // while the handler passes on the plain suggestion.
        auto* pick = new QAction(QString(suggestion).replace(u'&', u"&&"_s), menu);
        // The function is copied because choices may be gone when the user clicks.
        QObject::connect(pick, &QAction::triggered, menu,
                         [replace = choices.replace, suggestion] { replace(suggestion); });
        added.append(pick);
    }
    if (suggestions.isEmpty()) {
        auto* none = new QAction(u"(No Spelling Suggestions)"_s, menu);
        none->setEnabled(false);
        added.append(none);
    }
    auto* add = new QAction(u"Add to My Dictionary"_s, menu);
    QObject::connect(add, &QAction::triggered, menu, choices.addToDictionary);
    auto* ignore = new QAction(u"Ignore"_s, menu);
    QObject::connect(ignore, &QAction::triggered, menu, choices.ignore);
    auto* separator = new QAction(menu);
    separator->setSeparator(true);
    added << add << ignore << separator;
    menu->insertActions(menu->actions().value(0), added);
}
