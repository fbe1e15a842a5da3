/*
 * Maps a catalogue file name to the routine that paints it. DrawAsset takes the lower-cased stem
 * before the first dot. Draw first looks the stem up among the single-name drawings. Otherwise it
 * splits the stem on underscores and picks a routine by its first word, its number of parts or its
 * prefix, turning state words into ButtonState and title-bar words into TitleBarPart. The finished
 * picture is checked against the entry's width and height, so a drawing that ignores its size
 * throws instead of being written.
 */
#include "asset_pictures.h"

#include "picture_kinds.h"

#include <QStringList>

#include <map>
#include <stdexcept>

namespace quillmark::assets {

namespace {

using Drawing = QImage (*)(QSize);

// Pictures with a name of their own, without states or variants.
Drawing SingleDrawing(const QString &stem)
{
    // Built once, on the first call. Lambdas without captures convert to the plain function
    // pointer type Drawing. The lookup is exact, so "border_bot" and "border_bot_left" each reach
    // their own entry.
    static const std::map<QString, Drawing> drawings{
        {"bar", Bar},
        {"border_bot", [](QSize s) { return FramePiece(FramePart::Bottom, s); }},
        {"border_left", [](QSize s) { return FramePiece(FramePart::Left, s); }},
        {"border_right", [](QSize s) { return FramePiece(FramePart::Right, s); }},
        {"border_left_corners", [](QSize s) { return FramePiece(FramePart::BottomLeftCorner, s); }},
        {"border_right_corners",
         [](QSize s) { return FramePiece(FramePart::BottomRightCorner, s); }},
        {"border_bot_left", [](QSize s) { return DialogCorner(true, s); }},
        {"border_bot_right", [](QSize s) { return DialogCorner(false, s); }},
        {"bullet", Bullet},
        {"handle", GripStrip},
        {"hand", HandIcon},
        {"info_mark", InformationSign},
        {"instruction", FractionCard},
        {"logo", WordMark},
        {"pen", ScoreBox},
        {"pencil", PencilIcon},
        {"progressbar", ProgressCell},
        {"qmicon", ProgramIcon},
        {"speaker", SmallReadButton},
        {"statusgrabber", SizeGrip},
    };
    const auto found = drawings.find(stem);
    return found == drawings.end() ? nullptr : found->second;
}

// Only these three words are accepted, and the centre piece is matched by the spelling "center".
TitleBarPart TitleBarPartNamed(const QString &word)
{
    if (word == QLatin1String("left"))
        return TitleBarPart::Left;
    if (word == QLatin1String("right"))
        return TitleBarPart::Right;
    if (word == QLatin1String("center"))
        return TitleBarPart::Centre;
    throw std::invalid_argument("unknown title bar part: " + word.toStdString());
}

QImage Draw(const QString &stem, QSize size)
{
    // Single names are tried first, so "border_left" is never split into kind "border" with a
    // variant.
    if (const Drawing drawing = SingleDrawing(stem))
        return drawing(size);

    // The others are named kind_variant_state and the like.
    const QStringList parts = stem.split(QLatin1Char('_'));
    const QString &kind = parts.first();
    // This check runs before the fixed kinds, so any two-part name whose first word HasToolbarIcon
    // accepts becomes a toolbar button.
    if (parts.size() == 2 && HasToolbarIcon(kind))
        return ToolbarButton(kind, ButtonStateNamed(parts[1]), size);
    if (kind == QLatin1String("button") && parts.size() == 2)
        return PushButton(ButtonStateNamed(parts[1]), size);
    // A load button has two looks: "on" draws it lit, and the other valid states draw it unlit. An
    // unknown state word still throws.
    if (kind == QLatin1String("loadbutton") && parts.size() == 2)
        return LoadButton(ButtonStateNamed(parts[1]) == ButtonState::On, size);
    if (kind == QLatin1String("tabs") && parts.size() == 3)
        return Tab(parts[1] == QLatin1String("front"),
                   ButtonStateNamed(parts[2]) == ButtonState::On, size);
    if (kind == QLatin1String("prog") && parts.size() == 3)
        return TitleButton(parts[1], parts[2], size);
    // Both title bar prefixes take the part from the last word, so "border_white_top_left" gives
    // Left and is drawn with false.
    if (stem.startsWith(QLatin1String("border_top_")))
        return TitleBarPiece(TitleBarPartNamed(parts.last()), true, size);
    if (stem.startsWith(QLatin1String("border_white_top_")))
        return TitleBarPiece(TitleBarPartNamed(parts.last()), false, size);
    // These match on the prefix alone, so every name starting with it gets the same picture at the
    // size asked for.
    if (stem.startsWith(QLatin1String("bottombg")))
        return StatusCell(size);
    if (stem.startsWith(QLatin1String("columnhead")))
        return ColumnHead(size);
    throw std::invalid_argument("no drawing for " + stem.toStdString());
}

} // namespace

QImage DrawAsset(const GraphicAsset &asset)
{
    const QString fileName =
        QString::fromLatin1(asset.fileName.data(), qsizetype(asset.fileName.size()));
    // Only the text before the first dot is used: "Tabs_Front_On.bmp" gives "tabs_front_on".
    const QString stem = fileName.section(QLatin1Char('.'), 0, 0).toLower();
    const QSize size(asset.width, asset.height);
    QImage image = Draw(stem, size);
    if (image.size() != size)
        throw std::logic_error("drawn at the wrong size: " + fileName.toStdString());
    return image;
}

} // namespace quillmark::assets
