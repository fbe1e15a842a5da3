/*
 * Builds the About panel from labels at fixed positions and turns its link labels into clickable
 * items that emit linkActivated or guideActivated. The program name label starts empty and is
 * filled later through setProgramName, so the panel can be built before the name is known.
 */
#include "home/about_panel.h"

#include "home/home_widgets.h"
#include "shell/keyboard_button.h"

#include <QDir>
#include <QLabel>

namespace quillmark {

namespace {

// A path that may wrap at its slashes rather than in the middle of a name.
QString WrappablePath(const QString &path)
{
    // A zero-width space is added after each separator, giving QLabel's word wrap a place to
    // break: "/home/pupil" gains an invisible break point after each of its two slashes.
    QString shown = QDir::toNativeSeparators(path);
    shown.replace(QDir::separator(), QString(QDir::separator()) + QChar(0x200B));
    return shown;
}

} // namespace

AboutPanel::AboutPanel(GraphicPixmaps *pixmaps, const QString &resultsFolder,
                       const QString &webAddress, QWidget *parent)
    : QWidget(parent)
{
    MakeHomePanel(this, QStringLiteral("Body_About"));
    m_programName =
        MakeText(this, QStringLiteral("ProgramName"), QString(), QRect(20, 20, 360, 34));
    // The name label keeps its pointer so setProgramName can change its text later.
    m_programName->setFont(HomeBold(16));
    MakeText(this, QStringLiteral("lblPlatform"), QStringLiteral("For Linux"),
             QRect(20, 56, 360, 20));
    QLabel *logo = MakePicture(this, pixmaps, QStringLiteral("Logo"), QStringLiteral("Logo.gif"),
                               QPoint(20, 90));
    logo->resize(204, 23);
    MakeText(this, QStringLiteral("lblNotice1"),
             QStringLiteral("Practice papers in English and Mathematics for pupils aged seven to "
                            "nine. Every paper is marked at once, and a second try shows the right "
                            "answers."),
             QRect(20, 128, 360, 60))
        ->setWordWrap(true);
    MakeText(this, QStringLiteral("lblNotice2"),
             QStringLiteral("Your results are kept on this computer only, in the folder\n%1")
                 .arg(WrappablePath(resultsFolder)),
             QRect(20, 192, 360, 60))
        ->setWordWrap(true);
    // The version is joined to "Version " at compile time, so the macro must expand to a string
    // literal.
    MakeText(this, QStringLiteral("lblVersion"), QStringLiteral("Version " QUILLMARK_VERSION),
             QRect(20, 256, 360, 20));

    // The maker's page goes to the web browser; the user guide opens in a
    // window of the program, so it needs none.
    const bool ownPage = !webAddress.isEmpty();
    // With a web address, the guide link moves down to 308 below it. Without one, the guide link
    // takes the name lbl_QMURL and the 284 slot itself, so one label carries that name either way.
    if (ownPage) {
        makeLink(QStringLiteral("lbl_QMURL"), webAddress,
                 QStringLiteral("Go to Quillmark home page"), 284,
                 [this] { emit linkActivated(); });
    }
    makeLink(ownPage ? QStringLiteral("lbl_Guide") : QStringLiteral("lbl_QMURL"),
             QStringLiteral("Quillmark Practice Papers user guide"),
             QStringLiteral("Open the user guide"), ownPage ? 308 : 284,
             [this] { emit guideActivated(); });
}

void AboutPanel::makeLink(const QString &name, const QString &text, const QString &toolTip, int top,
                          const std::function<void()> &activated)
{
    QLabel *link = MakeText(this, name, text, QRect(20, top, 360, 20));
    // The link look comes from a style sheet only, so the label is drawn as link text without
    // being a rich-text anchor.
    StyleOnly(link, QStringLiteral("color: #2b5d9b; text-decoration: underline;"));
    link->setCursor(Qt::PointingHandCursor);
    link->setToolTip(toolTip);
    // The label's own text goes to MakeClickableButton with the Link accessible role, and the
    // tooltip doubles as the accessible description.
    MakeClickableButton(link, link->text(), activated, QAccessible::Link);
    link->setAccessibleDescription(link->toolTip());
}

void AboutPanel::setProgramName(const QString &name)
{
    m_programName->setText(name);
}

} // namespace quillmark
