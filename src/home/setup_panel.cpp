/*
 * Builds the Help tab's set-up panel: a line naming the printer with a button to choose it, and
 * two drop-down lists for the reading voice and speed with a button to try them. The home window
 * fills it through showPrinter, showReading and showVoices. Each of these that changes a list sets
 * m_filling, so the change is not sent back as readingChosen, which only the pupil's own picks
 * emit. m_chosenVoice keeps the voice last chosen even while it is missing from the list.
 */
#include "home/setup_panel.h"

#include "home/home_widgets.h"
#include "shell/keyboard_button.h"
#include "shell/widget_style.h"

#include <QComboBox>
#include <QLabel>

namespace quillmark {

namespace {

// Always the first voice in the list; index 0 stands for an empty voice, the computer's own.
const QString kOwnVoice = QStringLiteral("The computer's own voice");

QComboBox *MakeChoice(QWidget *parent, const QString &name, const QString &caption, int top)
{
    MakeText(parent, name + QStringLiteral("lbl"), caption, QRect(20, top, 84, 26));
    auto *choice = new QComboBox(parent);
    choice->setObjectName(name);
    choice->setFont(InterfaceFont(9));
    choice->setGeometry(108, top, 270, 26);
    // The caption without its last character, so "Voice:" is read out as "Voice".
    choice->setAccessibleName(caption.chopped(1));
    return choice;
}

} // namespace

SetupPanel::SetupPanel(GraphicPixmaps *pixmaps, QWidget *parent) : QWidget(parent)
{
    MakeHomePanel(this, QStringLiteral("Body_Setup"));
    MakeText(this, QStringLiteral("lblPrinting"), QStringLiteral("Printing"),
             QRect(20, 14, 360, 22))
        ->setFont(HomeBold(11));
    m_printer = MakeText(this, QStringLiteral("lblPrinter"), QString(), QRect(20, 40, 360, 40));
    m_printer->setWordWrap(true);
    QLabel *printer =
        MakeCaptionedPicture(this, pixmaps, QStringLiteral("ButPrinter"),
                             QStringLiteral("button_off.bmp"), QPoint(20, 84),
                             QStringLiteral("Printer..."), QStringLiteral("ButPrinterlbl"))
            .picture;
    printer->setCursor(Qt::PointingHandCursor);
    MakeClickableButton(printer, QStringLiteral("Choose the printer"),
                        [this] { emit printerAsked(); });

    MakeText(this, QStringLiteral("lblReading"), QStringLiteral("Read to me"),
             QRect(20, 130, 360, 22))
        ->setFont(HomeBold(11));
    m_voices = MakeChoice(this, QStringLiteral("VoiceChoice"), QStringLiteral("Voice:"), 160);
    m_voices->addItem(kOwnVoice);
    m_speeds = MakeChoice(this, QStringLiteral("SpeedChoice"), QStringLiteral("Speed:"), 194);
    m_speeds->addItems(ReadingSpeedNames());
    // Connected only after both lists are filled, so the items added above send nothing.
    for (QComboBox *choice : {m_voices, m_speeds}) {
        connect(choice, &QComboBox::currentIndexChanged, this, [this] {
            if (m_filling)
                return;
            // Kept so that showVoices can choose this voice again after rebuilding the list;
            // choosing the computer's own voice leaves it empty.
            m_chosenVoice = chosenReading().voice;
            emit readingChosen(chosenReading());
        });
    }
    QLabel *tryIt = MakeCaptionedPicture(this, pixmaps, QStringLiteral("ButTryVoice"),
                                         QStringLiteral("button_off.bmp"), QPoint(20, 232),
                                         QStringLiteral("Try it"), QStringLiteral("ButTryVoicelbl"))
                        .picture;
    tryIt->setCursor(Qt::PointingHandCursor);
    MakeClickableButton(tryIt, QStringLiteral("Try the voice"), [this] { emit tryAsked(); });
    MakeText(this, QStringLiteral("lblReadingNote"),
             QStringLiteral("The voice and speed are kept for the pupil practising now."),
             QRect(20, 266, 360, 40))
        ->setWordWrap(true);
}

void SetupPanel::showPrinter(const QString &name)
{
    m_printer->setText(name.isEmpty()
                           ? QStringLiteral("No printer is set up: report cards and pages are "
                                            "saved as PDF files.")
                           : QStringLiteral("Report cards and pages print on %1.").arg(name));
}

void SetupPanel::showReading(const ReadingChoice &choice)
{
    m_filling = true;
    m_chosenVoice = choice.voice;
    m_speeds->setCurrentIndex(int(choice.speed));
    const int voice = m_voices->findText(choice.voice);
    // A voice that is not in the list, or no voice at all, shows as the computer's own;
    // m_chosenVoice still keeps the name.
    m_voices->setCurrentIndex(choice.voice.isEmpty() || voice < 0 ? 0 : voice);
    m_filling = false;
}

void SetupPanel::showVoices(const QStringList &names)
{
    m_filling = true;
    m_voices->clear();
    m_voices->addItem(kOwnVoice);
    m_voices->addItems(names);
    // A voice chosen before and gone since is kept in the file, and shown
    // as the computer's own until it is back.
    const int voice = m_voices->findText(m_chosenVoice);
    m_voices->setCurrentIndex(m_chosenVoice.isEmpty() || voice < 0 ? 0 : voice);
    m_filling = false;
}

ReadingChoice SetupPanel::chosenReading() const
{
    ReadingChoice choice;
    // Index -1 (an empty list) and index 0 both give an empty voice.
    choice.voice = m_voices->currentIndex() <= 0 ? QString() : m_voices->currentText();
    // Clamped to the three speeds 0 to 2, so an index of -1 reads as speed 0.
    choice.speed = ReadingSpeed(std::clamp(m_speeds->currentIndex(), 0, 2));
    return choice;
}

} // namespace quillmark
