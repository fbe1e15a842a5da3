#pragma once

// PicHideAns, the narrow strip between the question page and the answer
// sheet, with its handle (ImgHandle): a chevron pointing where the sheet will
// go. A click on the handle slides the sheet out of view or back.

#include <QWidget>

class QLabel;

namespace quillmark {

class SheetHandle : public QWidget
{
    Q_OBJECT

public:
    explicit SheetHandle(QWidget *parent);

    // Shows which way the next click moves the sheet.
    void showSheet(bool shown);
    QWidget *handle() const;

signals:
    void clicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_handle;
};

} // namespace quillmark
