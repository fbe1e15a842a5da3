#include "report/report_printing.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

namespace quillmark {

bool PrintCardLines(QPrinter *printer, const QList<PrintLine> &lines)
{
    QPainter painter;
    if (!painter.begin(printer))
        return false;
    const QFontMetricsF metrics(painter.font(), printer);
    const double zoneUnit = metrics.averageCharWidth();
    const double lineHeight = metrics.lineSpacing();
    const double pageHeight = printer->pageLayout().paintRectPixels(printer->resolution()).height();
    double top = 0;
    for (const PrintLine &line : lines) {
        if (top + lineHeight > pageHeight) {
            if (!printer->newPage())
                return false;
            top = 0;
        }
        const QList<int> columns = ZoneColumns(line);
        for (qsizetype i = 0; i < line.size(); ++i)
            painter.drawText(QPointF(columns[i] * zoneUnit, top + metrics.ascent()), line[i].text);
        top += lineHeight;
    }
    return painter.end();
}

} // namespace quillmark
