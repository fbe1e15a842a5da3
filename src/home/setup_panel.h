#pragma once

// Body_Setup, the Help tab's set-up: the printer that cards and pages go to,
// and how "Read to me" reads for the pupil practising (a voice and a speed,
// kept for each pupil). The panel shows and asks; the home window does the
// rest.

#include "results/reading_choice.h"

#include <QWidget>

class QComboBox;
class QLabel;

namespace quillmark {

class GraphicPixmaps;

class SetupPanel : public QWidget
{
    Q_OBJECT

public:
    SetupPanel(GraphicPixmaps *pixmaps, QWidget *parent);

    // The printer's name; empty: none is set up.
    void showPrinter(const QString &name);
    void showReading(const ReadingChoice &choice);
    // The voices the speech service has, the one chosen among them.
    void showVoices(const QStringList &names);
    ReadingChoice chosenReading() const;

signals:
    void printerAsked();
    void readingChosen(const ReadingChoice &choice);
    void tryAsked();

private:
    QLabel *m_printer;
    QComboBox *m_voices;
    QComboBox *m_speeds;
    QString m_chosenVoice;
    bool m_filling = false;
};

} // namespace quillmark
