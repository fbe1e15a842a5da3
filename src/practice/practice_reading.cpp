// "Read to me": the practice window reads the question on show aloud, for a
// pupil who is still learning to read. The toolbar's button, F5 and Ctrl+R
// start it and stop it; another page stops it.

#include "practice/practice_window.h"

#include "bank/speech_words.h"
#include "practice/answer_box.h"
#include "practice/answer_sheet.h"
#include "practice/toolbar_band.h"
#include "practice/voice.h"
#include "results/reading_choice.h"
#include "shell/toolbar.h"

#include <QShortcut>

namespace quillmark {

void PracticeWindow::setUpReading()
{
    for (const QKeySequence &keys :
         {QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_R)}) {
        auto *shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, &PracticeWindow::readToMe);
    }
    connect(m_sheet, &AnswerSheet::partToRead, this, [this](int n) {
        const int boxCount = m_state.slotCounts.value(m_state.questionOnShow - 1);
        readAloud(PartReadAloud(m_spoken, n, boxCount));
    });
    Voice *voice = Voice::shared();
    connect(voice, &Voice::unavailable, this, [this](const QString &why) {
        if (isActiveWindow())
            tell(QStringLiteral("Read to me"), why);
    });
}

void PracticeWindow::readToMe()
{
    Voice *voice = Voice::shared();
    if (voice->reading()) {
        voice->stop();
        return;
    }
    const int boxCount = m_state.slotCounts.value(m_state.questionOnShow - 1);
    readAloud(ReadAloudText(m_spoken, boxOnFocus(), boxCount));
}

void PracticeWindow::readAloud(const QString &text)
{
    // In the voice and at the speed this pupil chose on the Setup panel.
    const ReadingChoice choice = ReadReadingChoice(m_state.request.folder);
    Voice::shared()->setVoice(choice.voice, SpeechRate(choice.speed));
    Voice::shared()->read(text);
}

int PracticeWindow::boxOnFocus() const
{
    const int boxCount = m_state.slotCounts.value(m_state.questionOnShow - 1);
    for (int n = 1; n <= boxCount && n <= kAnswerBoxes; ++n) {
        if (m_sheet->box(n)->hasFocus())
            return n;
    }
    return 1;
}

void PracticeWindow::stopReading()
{
    if (Voice::shared()->reading())
        Voice::shared()->stop();
}

} // namespace quillmark
