#pragma once
#include <QString>

// What draft_writer types before it is killed, and test_entry_draft looks
// for after the restart: a title, bold words, italic words, a person and a
// physical rating moved two steps up.
inline const QString kDraftTitle = QStringLiteral("Lake day");
inline const QString kBoldWords = QStringLiteral("Swans on the water");
inline const QString kItalicWords = QStringLiteral("and rain later");
inline const QString kDraftPerson = QStringLiteral("Mum");
inline constexpr int kDraftPhysical = 7;
// Typed after the draft was kept, just before the session's end ("end").
inline const QString kLastWords = QStringLiteral("then the sun came out");
