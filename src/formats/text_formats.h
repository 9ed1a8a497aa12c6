#pragma once
#include <QString>

class QTextDocument;

// A document written out for reading elsewhere, with what each format can
// carry of its formatting.

// Markdown (CommonMark, as pandoc and GitHub read it): headings, paragraphs
// with hard line breaks, bullet and numbered lists, dividing lines, bold,
// italic, strike-out (~~) and links. Underline, colours, fonts and
// alignment have no Markdown and are left out. Every character of the text
// reads back as itself: Markdown's marks in it are escaped.
QString MarkdownText(const QTextDocument& document);

// Plain text, one line per paragraph or line break: headings underlined,
// list items with their bullet or number, dividing lines as a row of '-',
// links followed by where they lead in brackets.
QString PlainText(const QTextDocument& document);
