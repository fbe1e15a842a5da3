#pragma once

// What a pupil can read of a label: its contrast, and whether its text is
// shown whole.

#include <QColor>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QString>

#include <algorithm>
#include <cmath>

namespace quillmark::testing {

// WCAG's contrast ratio of two colours, 1 to 21.
inline double ContrastRatio(const QColor &a, const QColor &b)
{
    auto luminance = [](const QColor &colour) {
        auto linear = [](double c) {
            return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
               0.0722 * linear(colour.blueF());
    };
    const double lighter = std::max(luminance(a), luminance(b));
    const double darker = std::min(luminance(a), luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

// The contrast of a label's text on its ground, as drawn: the ground from
// the given point beside the text (a corner unless told), the text from its
// pixel that differs most from it.
inline double DrawnContrast(QWidget *label, const QPoint &groundAt = QPoint(1, 1))
{
    const QImage image = label->grab().toImage();
    const QColor ground = image.pixelColor(groundAt);
    double best = 1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            best = std::max(best, ContrastRatio(ground, image.pixelColor(x, y)));
    }
    return best;
}

// Whether all of the widget is there to be seen: none of it cut off by a
// parent's edge or scrolled away.
inline bool WhollyInSight(const QWidget *widget)
{
    QRect shown = widget->rect();
    for (const QWidget *w = widget; !w->isWindow(); w = w->parentWidget())
        shown = shown.translated(w->pos()) & w->parentWidget()->rect();
    return widget->isVisible() && shown.size() == widget->size();
}

// Why the label's text is not all there to be read, or empty when it is:
// the text must fit the label as the label lays it out (wrapped or on one
// line), and the label must be wholly in sight.
inline QString WhyNotWhole(const QLabel *label)
{
    const QString name = QStringLiteral("\"%1\" (%2)").arg(label->text(), label->objectName());
    if (!label->isVisible())
        return name + QStringLiteral(" is hidden");
    const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    const QRect room = label->contentsRect();
    const QRect needed = QFontMetrics(label->font()).boundingRect(room, flags, label->text());
    if (!room.contains(needed) || label->heightForWidth(label->width()) > label->height()) {
        return name + QStringLiteral(" needs %1x%2 and has %3x%4")
                          .arg(needed.width())
                          .arg(std::max(needed.height(), label->heightForWidth(label->width())))
                          .arg(room.width())
                          .arg(room.height());
    }
    if (!WhollyInSight(label))
        return name + QStringLiteral(" is partly out of sight");
    return QString();
}

} // namespace quillmark::testing
