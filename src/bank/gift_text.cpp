/*
 * Prepares GIFT text for the converter: each escape becomes a single Private Use character so that
 * later searches for GIFT's signs pass over it, the file is cut into blocks separated by blank
 * lines and keeps their line numbers, and small helpers make hidden text readable again, cut
 * feedback, escape braces for page lines or turn exported HTML into plain words. Blocks hands out
 * hidden lines, and Cleaned or RestoreEscapes turn hidden text back into plain text. PlainFromHtml
 * hides the signs it decodes in the same way, so its output can be searched like the rest.
 */
#include "bank/gift_text.h"

#include "bank/bank_reader.h"

#include <QHash>
#include <QRegularExpression>

namespace quillmark::bank {

QString HideEscapes(const QString &text)
{
    QString hidden;
    hidden.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
        // "\{" becomes U+E07B (0xE000 + 0x7B) and "\\" becomes U+E05C. A backslash at the very end
        // meets a null next character and is copied as it stands, as is a backslash before any
        // character not listed.
        if (text[i] == u'\\' && kEscapable.contains(next)) {
            hidden += QChar(char16_t(kEscapedBase + next.unicode()));
            ++i;
        } else if (text[i] == u'\\' && next == u'n') {
            hidden += QChar(kEscapedLineBreak);
            ++i;
        } else {
            hidden += text[i];
        }
    }
    return hidden;
}

QString RestoreEscapes(const QString &text)
{
    QString restored;
    restored.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // kEscapedLineBreak (0xE100) lies outside the 0x80-wide hidden range, so the two tests
        // never both match; an escape comes back as its bare sign, without its backslash.
        if (u == kEscapedLineBreak)
            restored += u'\n';
        else if (u >= kEscapedBase && u < kEscapedBase + 0x80)
            restored += QChar(char16_t(u - kEscapedBase));
        else
            restored += c;
    }
    return restored;
}

QList<Block> Blocks(const QString &text)
{
    QList<Block> blocks;
    Block block;
    const QStringList lines = SourceLines(text);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        const QString content = line.trimmed();
        // The test is on the trimmed text, so an indented "//" line is skipped too, and skipping
        // it leaves the block open.
        if (content.startsWith(QLatin1String("//")))
            continue;
        if (content.isEmpty()) {
            if (!block.lines.isEmpty())
                blocks << block;
            block = {};
            continue;
        }
        // The line is kept untrimmed, and its number is its 1-based place in SourceLines, so
        // lineAt can point a message back to the file.
        block.lines << HideEscapes(line);
        block.lineNumbers << int(i + 1);
    }
    if (!block.lines.isEmpty())
        blocks << block;
    return blocks;
}

QString Cleaned(const QString &hidden)
{
    // simplified also folds the newline restored from "\n" into a space, so a cleaned text is
    // always one line.
    return RestoreEscapes(hidden).simplified();
}

QString WithoutFeedback(const QString &hidden)
{
    // An escaped "\#" is hidden by now, so only a real feedback mark cuts the answer.
    const qsizetype mark = hidden.indexOf(u'#');
    return mark < 0 ? hidden : hidden.left(mark);
}

QString PageText(const QString &text)
{
    QString escaped = text;
    // Backslashes are doubled first; doing it after the braces would double the backslashes just
    // added. "{a}" becomes "\{a\}".
    escaped.replace(u'\\', QLatin1String("\\\\"));
    escaped.replace(u'{', QLatin1String("\\{"));
    escaped.replace(u'}', QLatin1String("\\}"));
    return escaped;
}

QString PlainFromHtml(const QString &line)
{
    static const QRegularExpression lineBreak(QStringLiteral("<br\\s*/?>|</p\\s*>"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tag(QStringLiteral("<[^<>{}]*>"));
    static const QRegularExpression entity(QStringLiteral("&(#[0-9]{1,7}|#x[0-9a-fA-F]{1,6}|"
                                                          "amp|lt|gt|quot|apos|nbsp);"));
    QString plain = line;
    // Breaks become the hidden line break before tags are stripped, or the tag pattern would
    // remove them too; that pattern admits no brace, so it never reaches across a GIFT brace.
    plain.replace(lineBreak, QString(QChar(kEscapedLineBreak)));
    plain.remove(tag);
    QString decoded;
    qsizetype from = 0;
    // Entities are decoded after tags are stripped, so "&lt;b&gt;" stays as the text "<b>".
    for (auto matches = entity.globalMatch(plain); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        decoded += plain.mid(from, match.capturedStart() - from);
        from = match.capturedEnd();
        const QString name = match.captured(1);
        static const QHash<QString, QChar> named = {{"amp", u'&'},   {"lt", u'<'},
                                                    {"gt", u'>'},    {"quot", u'"'},
                                                    {"apos", u'\''}, {"nbsp", u' '}};
        const uint code = name.startsWith(QLatin1String("#x")) ? name.mid(2).toUInt(nullptr, 16)
                          : name.startsWith(u'#')              ? name.mid(1).toUInt()
                                                               : named.value(name).unicode();
        // A numeric code of zero, or of 0xD800 and above, becomes a space. "&#x3D;" gives 0x3D,
        // "=", which is then hidden as U+E03D so it is not read as GIFT's own sign.
        const QChar sign = code > 0 && code < 0xD800 ? QChar(char16_t(code)) : QChar(u' ');
        decoded +=
            kEscapable.contains(sign) ? QChar(char16_t(kEscapedBase + sign.unicode())) : sign;
    }
    return decoded + plain.mid(from);
}

} // namespace quillmark::bank
