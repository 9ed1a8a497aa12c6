#pragma once
#include <QByteArray>
#include <QString>

class QTextDocument;

// Writes a document as RTF in the shape a Windows rich-edit 1.0 control
// writes, which the journal keeps and other parts search as text:
//
//   {\rtf1\ansi\ansicpg1252\deff0\deftab720{\fonttbl{\f0\fnil Arial;}} CR LF
//   {\colortbl\red0\green0\blue0;\red255\green0\blue0;} CR LF
//   \pard\plain\f0\fs20\b Bold\plain\f0\fs20  plain CR LF
//   \par  CR LF
//   \par \pard\qc\cf1 centred CR LF
//   \par }
//
// Blocks that continue a paragraph (rich_text.h) are written as part of it.
// Each paragraph's text is followed by CR LF and a \par, so an empty
// paragraph is a line holding just "\par " and the document ends "\par }".
// Empty paragraphs carry no formatting of their own (they read back with the
// paragraph before them), which keeps them in that shape. Font 0 is the
// document's default font, colour 0 black. Sizes are \fs half points; a size
// between half points (9.75 pt) adds \dbfstwN, its exact twips, which other
// readers ignore. Characters outside ASCII are \'hh in code page 1252, else
// \uN?. The output is 7-bit ASCII.
QByteArray WriteRtf(const QTextDocument& document);

// Removes the empty paragraphs at the end of RTF of that shape: while
// "\par " CR LF "\par }" stands in its last 21 characters, everything from
// there on becomes "\par }". Empty paragraphs elsewhere stay.
QString TrimTrailingEmptyParagraphs(const QString& rtf);
