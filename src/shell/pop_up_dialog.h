#pragma once

// frmPopUp, the program's own message dialog: a small skinned window with
// an information sign, a message and one ("OK") or two ("Yes", "No") picture
// buttons. The pupil's answer is written as "True" (first button) or "False"
// (second button, or the dialog closed any other way) into the answer field
// it was given, which the caller reads once the dialog has closed.

#include <QDialog>
#include <QString>

class QLabel;
class QTimer;

namespace quillmark {

class GraphicPixmaps;
class WindowSkin;

class PopUpDialog : public QDialog
{
    Q_OBJECT

public:
    PopUpDialog(GraphicPixmaps *pixmaps, QString *popUpResponse, QWidget *parent = nullptr);

    // Prepares the dialog: title, message, one or two buttons, centred on
    // master. Show it with exec().
    void CallPop(const QString &title, const QString &message, int numOfButtons, QWidget *master);

    // One hover tick with the pointer in screen coordinates.
    void tick(const QPoint &pointer);

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void answer(bool firstButton);
    QLabel *makeButton(const QString &name, int left);

    GraphicPixmaps *m_pixmaps;
    QString *m_response;
    WindowSkin *m_skin;
    QLabel *m_info;
    QLabel *m_message;
    QLabel *m_first;
    QLabel *m_firstCaption;
    QLabel *m_second;
    QLabel *m_secondCaption;
    QTimer *m_timer;
    bool m_answered = false;
};

// Asks through a fresh dialog and returns the answer (true: first button).
bool AskPupil(GraphicPixmaps *pixmaps, QString *popUpResponse, const QString &title,
              const QString &message, int numOfButtons, QWidget *master);

} // namespace quillmark
