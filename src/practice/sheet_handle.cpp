/*
 * A narrow strip holding one chevron handle, kept centred down its height, which emits clicked()
 * when pressed by mouse, keyboard or screen reader. showSheet redraws the chevron and sets its
 * tooltip and accessible name together, so picture, tooltip and spoken name agree on which way the
 * next click moves the sheet.
 */
#include "practice/sheet_handle.h"

#include "shell/keyboard_button.h"
#include "shell/widget_style.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>

namespace quillmark {

namespace {

QPixmap HandlePicture(bool sheetShown)
{
    QPixmap picture(7, 40);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(43, 93, 155), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Three chevrons at y 8, 18 and 28, each 8 pixels tall, so the last ends at 36 inside the
    // 40-pixel picture; shown, their tips are at x 5.5 and their ends at 1.5, hidden the other way
    // round.
    const qreal out = sheetShown ? 5.5 : 1.5;
    const qreal in = sheetShown ? 1.5 : 5.5;
    for (qreal y : {8.0, 18.0, 28.0})
        painter.drawPolyline(QPolygonF({{in, y}, {out, y + 4}, {in, y + 8}}));
    return picture;
}

} // namespace

SheetHandle::SheetHandle(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PicHideAns"));
    FillBackground(this, QColor(244, 245, 235));
    m_handle = new QLabel(this);
    m_handle->setObjectName(QStringLiteral("ImgHandle"));
    m_handle->setCursor(Qt::PointingHandCursor);
    // A button for the keyboard and screen readers too.
    MakeClickableButton(m_handle, QString(), [this] { emit clicked(); });
    // The handle starts in the shown state.
    showSheet(true);
}

QWidget *SheetHandle::handle() const
{
    return m_handle;
}

void SheetHandle::showSheet(bool shown)
{
    m_handle->setPixmap(HandlePicture(shown));
    m_handle->adjustSize();
    m_handle->setToolTip(shown ? QStringLiteral("Hide answer sheet")
                               : QStringLiteral("Show answer sheet"));
    // The spoken name follows the tooltip, so a screen reader hears the same direction.
    m_handle->setAccessibleName(m_handle->toolTip());
}

void SheetHandle::resizeEvent(QResizeEvent *)
{
    // Centred down the strip: a strip 100 high with a 40-high handle puts it at y 30.
    m_handle->move(0, (height() - m_handle->height()) / 2);
}

} // namespace quillmark
