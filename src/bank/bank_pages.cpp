#include "bank/bank_pages.h"

#include "bank/bank_picture_words.h"
#include "bank/bank_pictures.h"
#include "bank/spoken_page.h"

#include <QRegularExpression>

namespace quillmark::bank {

namespace {

const QByteArray kCrLf = "\r\n";

const char *const kStyle = R"(
body { margin: 0; padding: 28px 24px 10px; background: #fffdf7; color: #1d2a3a;
       font-family: Andika, "DejaVu Sans", sans-serif; font-size: 23px;
       line-height: 1.32; }
.page { max-width: 900px; }
p { margin: 0 0 10px; }
b { color: #17416e; }
.note { font-style: italic; color: #2b5d9b; }
.ask { margin: 0 0 4px 8px; }
.letter, .number { display: inline-block; min-width: 2.1em; font-weight: bold; color: #17416e; }
.options { margin: 4px 0 10px; }
.option { margin: 0 0 8px; padding: 5px 14px; background: #eef5fc; border-radius: 12px; }
.line { display: inline-block; width: 4.5em; border-bottom: 2px solid #1d2a3a; }
.blank { white-space: nowrap; }
.blank .line { width: 5em; }
.words, .jumble { margin: 2px 0 12px; }
.words { display: inline-block; padding: 4px 10px; border: 3px dashed #8fb3d9;
         border-radius: 14px; background: #ffffff; }
.words span { margin: 0 8px; white-space: nowrap; }
.jumble span { display: inline-block; margin: 4px 6px; padding: 2px 14px; background: #ffffff;
               border: 2px solid #8fb3d9; border-radius: 10px; }
.picture { display: inline-block; vertical-align: top; margin: 4px 12px 12px 0; }
.picture img { max-width: 100%; display: block; }
.picture.beside { float: right; max-width: 52%; margin: 2px 0 8px 16px; }
.visually-hidden { position: absolute; width: 1px; height: 1px; margin: -1px; padding: 0;
                   border: 0; overflow: hidden; clip: rect(0 0 0 0); white-space: nowrap; }
)";

// Graphs, clocks and scales stand beside the questions about them, so that
// the page fits the viewer; wide pictures (rulers, coins, groups) stay above.
bool PictureBeside(const Picture &picture)
{
    static const QStringList beside{"graph", "blocks", "clock", "scales"};
    return beside.contains(picture.kind);
}

QString PictureCid(int index)
{
    return QStringLiteral("picture%1@quillmark").arg(index + 1);
}

// The drawing is hidden from screen readers, which would read its file name,
// and its words are hidden from sight: taken out of the flow and clipped to
// nothing, so the page looks and measures the same, yet still in the
// accessibility tree (as "display: none" would not be).
QString PictureHtml(const Picture &picture, int index)
{
    return QStringLiteral("<div class=\"%1\"><img src=\"cid:%2\" alt=\"\" aria-hidden=\"true\">"
                          "<div class=\"visually-hidden\">%3</div></div>")
        .arg(PictureBeside(picture) ? "picture beside" : "picture", PictureCid(index),
             PictureWordsHtml(picture));
}

QString ElementHtml(const Element &element, int &askLetter, int &optionNumber)
{
    switch (element.kind) {
    case Element::Kind::Text:
        return QStringLiteral("<p>%1</p>").arg(InlineHtml(element.text));
    case Element::Kind::Note:
        return QStringLiteral("<p class=\"note\">%1</p>").arg(InlineHtml(element.text));
    case Element::Kind::Ask:
        return QStringLiteral("<p class=\"ask\"><span class=\"letter\">(%1)</span>%2</p>")
            .arg(QChar(char16_t(u'a' + askLetter++)))
            .arg(InlineHtml(element.text));
    case Element::Kind::Option:
        return QStringLiteral("<p class=\"option\"><span class=\"number\">(%1)</span>%2</p>")
            .arg(++optionNumber)
            .arg(InlineHtml(element.text));
    case Element::Kind::Words:
    case Element::Kind::Jumble: {
        // Spaces between the items let a long box wrap onto a second line.
        QStringList items;
        for (const QString &item : element.items)
            items << QStringLiteral("<span>%1</span>").arg(item.toHtmlEscaped());
        return QStringLiteral("<div class=\"%1\">%2</div>")
            .arg(element.kind == Element::Kind::Words ? "words" : "jumble", items.join(u' '));
    }
    case Element::Kind::Picture:
        return QString(); // filled in by PageHtml, which knows the pictures
    }
    return QString();
}

QByteArray Base64Lines(const QByteArray &bytes)
{
    const QByteArray encoded = bytes.toBase64();
    QByteArray lines;
    for (qsizetype i = 0; i < encoded.size(); i += 76)
        lines += encoded.mid(i, 76) + kCrLf;
    return lines;
}

QByteArray Headers(const Page &page, const QByteArray &contentType)
{
    return "From: <Saved by Quillmark>" + kCrLf + "Subject: Question " +
           QByteArray::number(page.questionId) + kCrLf + SpokenPageHeader(SpokenPageOf(page)) +
           "MIME-Version: 1.0" + kCrLf + "Content-Type: " + contentType + kCrLf;
}

// Numbered choices end with what to type.
QString OptionsEnd()
{
    return QStringLiteral("</div><p class=\"note\">%1</p>").arg(ChoiceInstruction());
}

} // namespace

namespace {

// "\{", "\}", "\*", "\_" and "\\" are the signs themselves, never markup: they
// travel through the markup's rules as characters of the Private Use Area.
constexpr char16_t kEscapedSign = 0xE000;
const QString kMarkupSigns = QStringLiteral("{}*_\\");

QString HideMarkupEscapes(const QString &text)
{
    QString hidden;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\\' && i + 1 < text.size() && kMarkupSigns.contains(text[i + 1]))
            hidden += QChar(char16_t(kEscapedSign + text[++i].unicode()));
        else
            hidden += text[i];
    }
    return hidden;
}

QString RestoreMarkupEscapes(const QString &html)
{
    QString restored;
    for (const QChar c : html) {
        const char16_t sign = char16_t(c.unicode() - kEscapedSign);
        restored +=
            c.unicode() >= kEscapedSign && kMarkupSigns.contains(QChar(sign)) ? QChar(sign) : c;
    }
    return restored;
}

} // namespace

namespace {

// The inline markup's patterns, shared by the page and by its spoken words.
const QRegularExpression &BoldMarkup()
{
    static const QRegularExpression bold(QStringLiteral("\\*\\*(.+?)\\*\\*"));
    return bold;
}

const QRegularExpression &LineMarkup()
{
    static const QRegularExpression line(QStringLiteral("_{3,}"));
    return line;
}

// Subtraction shows a minus sign, as multiplication and division show × and
// ÷: a spaced hyphen after a number, a line or a blank (each perhaps with
// its unit) and before a number, a line, a blank or a price; or a hyphen
// between two digits. Hyphens in words ("twenty-one", "2-digit") stay.
QString WithMinusSigns(QString text)
{
    static const QRegularExpression spacedMinus(
        QStringLiteral("([\\d_}](?: ?(?:cm|m|g|kg|p|ml|l)\\b)?) - (?=[\\d_{£])"));
    static const QRegularExpression digitMinus(QStringLiteral("(?<=\\d)-(?=\\d)"));
    text.replace(spacedMinus, QStringLiteral("\\1 \u2212 "));
    text.replace(digitMinus, QStringLiteral("\u2212"));
    return text;
}

} // namespace

// A bracketed hint straight after a blank belongs to the blank.
const QRegularExpression &BlankMarkup()
{
    static const QRegularExpression blank(QStringLiteral("\\{([a-z])\\}( \\(([^()]+)\\))?"));
    return blank;
}

QString ChoiceInstruction()
{
    return QStringLiteral("Type the number of your answer.");
}

QString InlineHtml(const QString &text)
{
    static const QRegularExpression unit(QStringLiteral("(\\d) (cm|m|g|kg|p|ml|l)\\b"));
    QString html = WithMinusSigns(HideMarkupEscapes(text).toHtmlEscaped());
    html.replace(BoldMarkup(), QStringLiteral("<b>\\1</b>"));
    html.replace(LineMarkup(), QStringLiteral("<span class=\"line\"></span>"));
    // The blank and its hint in one unbreakable span, so a line never ends
    // between the two.
    html.replace(BlankMarkup(), QStringLiteral("<span class=\"blank\"><b>(\\1)</b> "
                                               "<span class=\"line\"></span>\\2</span>"));
    // A number and its unit stay on one line: "900&nbsp;g".
    html.replace(unit, QStringLiteral("\\1&nbsp;\\2"));
    return RestoreMarkupEscapes(html);
}

QString InlinePlain(const QString &text)
{
    QString plain = WithMinusSigns(HideMarkupEscapes(text));
    plain.replace(BoldMarkup(), QStringLiteral("\\1"));
    plain.replace(LineMarkup(), QStringLiteral("blank"));
    QString spoken;
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator blanks = BlankMarkup().globalMatch(plain);
         blanks.hasNext();) {
        const QRegularExpressionMatch blank = blanks.next();
        spoken += plain.mid(from, blank.capturedStart() - from);
        spoken += QStringLiteral("gap %1").arg(blank.captured(1));
        // "(and / but)": the words to choose between, "and or but".
        if (blank.hasCaptured(3)) {
            QStringList choices = blank.captured(3).split(u'/');
            for (QString &choice : choices)
                choice = choice.trimmed();
            spoken += QStringLiteral(", %1,").arg(choices.join(QStringLiteral(" or ")));
        }
        from = blank.capturedEnd();
    }
    spoken += plain.mid(from);
    // A hint's comma gives way to the sentence's own stop or comma.
    static const QRegularExpression doubled(QStringLiteral(",(?=[.,;:!?])"));
    spoken.replace(doubled, QString());
    return RestoreMarkupEscapes(spoken);
}

QString PageHtml(const Page &page)
{
    QString body;
    int askLetter = 0;
    int optionNumber = 0;
    bool inOptions = false;
    for (const Element &element : page.elements) {
        const bool option = element.kind == Element::Kind::Option;
        if (option != inOptions)
            body += option ? QStringLiteral("<div class=\"options\">") : OptionsEnd();
        inOptions = option;
        if (element.kind == Element::Kind::Picture) {
            body += PictureHtml(page.pictures[element.pictureIndex], element.pictureIndex);
        } else {
            body += ElementHtml(element, askLetter, optionNumber);
            // Blanks {a}, {b} in a passage take letters too; an "ask" after
            // them carries on from the next letter.
            static const QRegularExpression blank(QStringLiteral("\\{[a-z]\\}"));
            if (element.kind != Element::Kind::Ask)
                askLetter += int(element.text.count(blank));
        }
    }
    if (inOptions)
        body += OptionsEnd();
    // The title is what a screen reader calls the page; the pupil knows the
    // question by its number in the paper, not by its number in the bank.
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"en-GB\"><head><meta charset=\"utf-8\">"
                          "<title>Question page</title><style>%1</style></head>\n"
                          "<body><div class=\"page\">%2</div></body></html>\n")
        .arg(QString::fromLatin1(kStyle), body);
}

QByteArray QuotedPrintable(const QByteArray &bytes)
{
    QByteArray out;
    int column = 0;
    auto put = [&](const QByteArray &piece) {
        if (column + piece.size() > 75) {
            out += "=" + kCrLf;
            column = 0;
        }
        out += piece;
        column += int(piece.size());
    };
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == '\n') {
            out += kCrLf;
            column = 0;
        } else if (c == '\r') {
            continue;
        } else if (c == '=' || c > 126 || (c < 32 && c != '\t') ||
                   ((c == ' ' || c == '\t') && (i + 1 == bytes.size() || bytes[i + 1] == '\n'))) {
            put("=" + QByteArray::number(c, 16).toUpper().rightJustified(2, '0'));
        } else {
            put(QByteArray(1, char(c)));
        }
    }
    return out;
}

QByteArray PageArchive(const Page &page)
{
    const QByteArray html = QuotedPrintable(PageHtml(page).toUtf8());
    const QByteArray htmlHeaders = "Content-Type: text/html; charset=\"utf-8\"" + kCrLf +
                                   "Content-Transfer-Encoding: quoted-printable" + kCrLf;
    if (page.pictures.isEmpty())
        return Headers(page, "text/html; charset=\"utf-8\"") +
               "Content-Transfer-Encoding: quoted-printable" + kCrLf + kCrLf + html;

    const QByteArray boundary = "----=_Quillmark_" + QByteArray::number(page.questionId);
    QByteArray archive =
        Headers(page, "multipart/related; boundary=\"" + boundary + "\"; type=\"text/html\"") +
        kCrLf + "This is a multi-part message in MIME format." + kCrLf + kCrLf;
    archive += "--" + boundary + kCrLf + htmlHeaders + kCrLf + html + kCrLf;
    for (int i = 0; i < page.pictures.size(); ++i) {
        archive += "--" + boundary + kCrLf + "Content-Type: image/svg+xml" + kCrLf +
                   "Content-Transfer-Encoding: base64" + kCrLf + "Content-ID: <" +
                   PictureCid(i).toLatin1() + ">" + kCrLf + kCrLf +
                   Base64Lines(PictureSvg(page.pictures[i])) + kCrLf;
    }
    archive += "--" + boundary + "--" + kCrLf;
    return archive;
}

} // namespace quillmark::bank
