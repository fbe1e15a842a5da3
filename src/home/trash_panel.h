#pragma once

// Body_Trash, the help tab's panel for erasing all past results, in two
// steps: "Trash" asks "Are you sure?", and "Yes" erases while "No" goes back.

#include <QWidget>

class QLabel;

namespace quillmark {

class GraphicPixmaps;

class TrashPanel : public QWidget
{
    Q_OBJECT

public:
    TrashPanel(GraphicPixmaps *pixmaps, QWidget *parent);

    // The first step, as the help tab's Trash button shows it: no word of an
    // earlier erasing.
    void showFirstStep();
    // After "Yes": the erased note when every file was rewritten, otherwise
    // the panel as it was before the question (the caller says why).
    void showErased(bool erased);

signals:
    void eraseConfirmed();

private:
    void showStep(bool asking);
    // The buttons' "on" picture under the pointer, "off" elsewhere.
    void showButtonPictures();

    GraphicPixmaps *m_pixmaps;
    QLabel *m_ask;
    QLabel *m_trash;
    QLabel *m_sure;
    QLabel *m_no;
    QLabel *m_yes;
    QLabel *m_done;
};

} // namespace quillmark
