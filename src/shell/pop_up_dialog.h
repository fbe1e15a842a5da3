#pragma once

// The program's own message dialog: a small skinned window with
// an information sign, a message and one ("OK") or two ("Yes", "No") picture
// buttons. The pupil's answer is written as true (first button) or false
// (second button, or the dialog closed any other way) into the answer field
// it was given, which the caller reads once the dialog has closed.

#include <QDialog>
#include <QString>

#include <optional>

class QLabel;
class QScrollArea;

namespace quillmark {

class GraphicPixmaps;
class WindowSkin;

class PopUpDialog : public QDialog
{
    Q_OBJECT

public:
    PopUpDialog(GraphicPixmaps *pixmaps, std::optional<bool> *popUpResponse,
                QWidget *parent = nullptr);

    // Prepares the dialog: title, message, one or two buttons, centred on
    // master. Show it with exec().
    void callPop(const QString &title, const QString &message, int numOfButtons, QWidget *master);

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void answer(bool firstButton);
    QLabel *makeButton(const QString &name, int left, QLabel **caption);
    // Places the message at `at`: the widget that shows it, the message
    // itself or, for a long one, the wider area it scrolls in.
    QWidget *layOutMessage(const QPoint &at);
    // "button_on.bmp" on the button the pointer is over, "button_off.bmp" on the other.
    void showButtonPictures();

    GraphicPixmaps *m_pixmaps;
    std::optional<bool> *m_response;
    WindowSkin *m_skin;
    QLabel *m_info;
    QLabel *m_message;
    QLabel *m_howToAnswer;
    QScrollArea *m_messageArea = nullptr;
    QLabel *m_first;
    QLabel *m_firstCaption;
    QLabel *m_second;
    QLabel *m_secondCaption;
    bool m_answered = false;
};

// Asks through a fresh dialog and returns the answer (true: first button).
bool AskPupil(GraphicPixmaps *pixmaps, std::optional<bool> *popUpResponse, const QString &title,
              const QString &message, int numOfButtons, QWidget *master);

// How the windows ask and tell the pupil: through the program's dialog, over
// the window given when it is on show, the answer also kept in the shared
// answer field.
class PupilDialog
{
public:
    PupilDialog(GraphicPixmaps *pixmaps, std::optional<bool> *popUpResponse);

    // True for the first button ("Yes").
    bool ask(QWidget *over, const QString &title, const QString &message, int buttons = 2) const;
    void tell(QWidget *over, const QString &title, const QString &message) const;

private:
    GraphicPixmaps *m_pixmaps;
    std::optional<bool> *m_response;
};

} // namespace quillmark
