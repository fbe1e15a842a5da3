#pragma once

// The text of a GIFT file as the converter reads it: escapes hidden while the
// reading goes on, the file cut into blocks (a question or a category each),
// and lines exported as HTML made plain.

#include <QList>
#include <QString>
#include <QStringList>

namespace quillmark::bank {

// An escaped character travels through the reading as a character of the
// Private Use Area, so that "\{" or "\=" is never taken for GIFT's own.
inline constexpr char16_t kEscapedBase = 0xE000;
inline constexpr char16_t kEscapedLineBreak = 0xE100; // "\n"
inline const QString kEscapable = QStringLiteral("{}=~#:\\");

// The text with each escape ("\{", "\n") as one hidden character, and back.
QString HideEscapes(const QString &text);
QString RestoreEscapes(const QString &text);

// Lines up to a blank line: a question, or a category, with their escapes
// hidden. Comment lines ("//") are left out without ending the block.
struct Block {
    QStringList lines;
    QList<int> lineNumbers;
    // The line of the block that holds position `at` of its lines joined
    // with "\n".
    int lineAt(qsizetype at) const
    {
        qsizetype end = 0;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            end += lines[i].size() + 1;
            if (at < end)
                return lineNumbers[i];
        }
        return lineNumbers.last();
    }
};

QList<Block> Blocks(const QString &text);

// Hidden text restored and its spaces made single.
QString Cleaned(const QString &hidden);
// An answer without its feedback ("#...").
QString WithoutFeedback(const QString &hidden);
// Text for a page line: GIFT text holds no markup of the topic files but
// "**bold**" and "___" lines, so braces and backslashes print as themselves.
QString PageText(const QString &text);
// A line of a question marked [html], as the platforms export it, in plain
// words: paragraphs and line breaks kept, every other tag left out, and
// entities as the signs they stand for (GIFT's own signs among them hidden,
// as if escaped).
QString PlainFromHtml(const QString &line);

} // namespace quillmark::bank
