/*
 * Builds fonts from the application's own font and one fixed light palette for the windows. Fonts
 * change only family, size and weight. The palette is made once per call and given to a window,
 * whose children take it from there.
 */
#include "shell/widget_style.h"

#include <QGuiApplication>
#include <QWidget>

namespace quillmark {

QFont InterfaceFont(qreal points, bool bold)
{
    // Starting from the application font keeps its other settings; only the size and weight are
    // changed.
    QFont font = QGuiApplication::font();
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QFont ReadingFont(int pixels, bool bold)
{
    QFont font = QGuiApplication::font();
    // The question pages' own font, made for beginning readers, and the
    // pages' fallback where it is missing.
    font.setFamilies({QStringLiteral("Andika"), QStringLiteral("DejaVu Sans")});
    // In pixels rather than points, so the size follows screen pixels and not the display's dots
    // per inch.
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void FillBackground(QWidget *widget, const QColor &colour)
{
    // Without auto-fill a child widget does not paint its Window colour, and the palette change
    // would not show.
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}

QPalette ProgramPalette()
{
    const QColor ground(0xff, 0xfd, 0xf7);
    // The seven-colour constructor sets window text, window, light, dark, mid, text and base and
    // derives the remaining roles from them; the lines below then set the ones the windows depend
    // on.
    QPalette palette(Qt::black, ground, Qt::white, QColor(0xa0, 0xa0, 0xa0),
                     QColor(0xc0, 0xc0, 0xc0), Qt::black, Qt::white);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, ground);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::ButtonText, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::ToolTipBase, QColor(0xff, 0xff, 0xdc));
    palette.setColor(QPalette::ToolTipText, Qt::black);
    palette.setColor(QPalette::PlaceholderText, QColor(0x60, 0x60, 0x60));
    palette.setColor(QPalette::Highlight, QColor(0x2b, 0x5d, 0x9b));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, QColor(0x2b, 0x5d, 0x9b));
    // Only these three roles get a disabled grey; the other disabled roles keep what the
    // constructor gave them.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    return palette;
}

void UseProgramPalette(QWidget *window)
{
    window->setPalette(ProgramPalette());
}

} // namespace quillmark
