#include "home/questions_panel.h"

#include "home/home_widgets.h"
#include "shell/keyboard_button.h"
#include "shell/pointer_follower.h"
#include "shell/widget_style.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QStandardPaths>

namespace quillmark {

namespace {

// The button pictures stretched to hold the longer captions.
constexpr int kWideButton = 160;

} // namespace

QuestionsPanel::QuestionsPanel(GraphicPixmaps *pixmaps, QWidget *parent)
    : QWidget(parent), m_pixmaps(pixmaps)
{
    MakeHomePanel(this, QStringLiteral("Body_Questions"));
    MakeText(this, QStringLiteral("QuestionsHeading"), QStringLiteral("Questions of your own"),
             QRect(30, 14, 340, 24))
        ->setFont(HomeBold(11));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("BanksList"));
    m_list->setAccessibleName(QStringLiteral("Questions of your own"));
    m_list->setFont(InterfaceFont(11));
    m_list->setGeometry(30, 42, 340, 104);

    auto button = [this](const QString &name, const QString &caption, const QString &spoken,
                         const QPoint &at, void (QuestionsPanel::*asked)()) {
        const CaptionedPicture made =
            MakeCaptionedPicture(this, m_pixmaps, name, QStringLiteral("button_off.bmp"), at,
                                 caption, name + QStringLiteral("lbl"));
        QLabel *picture = made.picture;
        picture->setScaledContents(true);
        picture->resize(kWideButton, picture->height());
        made.caption->setGeometry(picture->rect());
        picture->setCursor(Qt::PointingHandCursor);
        MakeClickableButton(picture, spoken, [this, asked] { emit(this->*asked)(); });
        m_buttons << picture;
    };
    button(QStringLiteral("ButBankAdd"), QStringLiteral("Add questions…"),
           QStringLiteral("Add questions from a GIFT file or a folder"), QPoint(30, 158),
           &QuestionsPanel::addAsked);
    button(QStringLiteral("ButBankRemove"), QStringLiteral("Remove questions"),
           QStringLiteral("Remove the chosen questions"), QPoint(210, 158),
           &QuestionsPanel::removeAsked);
    button(QStringLiteral("ButBankShow"), QStringLiteral("Show as a subject"),
           QStringLiteral("Show the chosen questions as a subject"), QPoint(30, 194),
           &QuestionsPanel::showAsked);
    MakeText(this, QStringLiteral("QuestionsHelp"),
             QStringLiteral("Add questions from a GIFT quiz file (.gift), or a folder of "
                            "questions written as the user guide shows (choose its "
                            "subject.txt). One of them is a subject beside the others: choose it "
                            "in the list, then Show as a subject. The results of removed "
                            "questions are kept in the folder \"previous-results\"."),
             QRect(30, 232, 340, 112))
        ->setWordWrap(true);
    auto *follower = new PointerFollower(this, [this] { showButtonPictures(); });
    for (QLabel *each : std::as_const(m_buttons))
        follower->follow(each);
    showButtonPictures();
}

void QuestionsPanel::ShowBanks(const QStringList &names, const QString &shown)
{
    const QString chosen = chosenName();
    m_list->clear();
    for (const QString &name : names) {
        auto *item = new QListWidgetItem(
            name == shown ? QStringLiteral("%1 (shown as a subject)").arg(name) : name, m_list);
        item->setData(Qt::UserRole, name);
        if (name == chosen)
            m_list->setCurrentItem(item);
    }
}

QString QuestionsPanel::chosenName() const
{
    const QListWidgetItem *item = m_list->currentItem();
    return item && item->isSelected() ? item->data(Qt::UserRole).toString() : QString();
}

void QuestionsPanel::focusList()
{
    m_list->setFocus(Qt::OtherFocusReason);
    if (!m_list->currentItem() && m_list->count() > 0)
        m_list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

void QuestionsPanel::hideEvent(QHideEvent *event)
{
    // Filled afresh when the panel shows, so that a screen reader finds no
    // list in a panel that is not there.
    m_list->clear();
    QWidget::hideEvent(event);
}

void QuestionsPanel::showButtonPictures()
{
    const PointerNow pointer;
    for (QLabel *button : std::as_const(m_buttons))
        ShowHover(button, m_pixmaps, QStringLiteral("button_off.bmp"),
                  QStringLiteral("button_on.bmp"), pointer);
}

QString ChooseQuestionsSource(QWidget *window)
{
    // Where a teacher keeps files; a folder that is not there would be taken
    // for a file's name.
    QString start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QFileInfo(start).isDir())
        start = QDir::homePath();
    const QString chosen = QFileDialog::getOpenFileName(
        window, QStringLiteral("Add questions"), start,
        QStringLiteral("GIFT quiz files or a folder's subject.txt (*.gift *.txt)"), nullptr,
        QFileDialog::DontUseNativeDialog);
    if (chosen.isEmpty())
        return {};
    // A folder of questions is chosen by its subject file.
    const QFileInfo file(chosen);
    return file.fileName() == QStringLiteral("subject.txt") ? file.absolutePath() : chosen;
}

} // namespace quillmark
