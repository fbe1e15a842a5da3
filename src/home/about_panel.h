#pragma once

// Body_About, the help tab's About panel: the program's name and version,
// what it is for, where the results are kept, a link to the maker's web page
// where the product names one, and a link to the user guide.

#include <QWidget>

#include <functional>

class QLabel;

namespace quillmark {

class GraphicPixmaps;

class AboutPanel : public QWidget
{
    Q_OBJECT

public:
    // `webAddress` is the maker's page; empty, there is no link to it.
    AboutPanel(GraphicPixmaps *pixmaps, const QString &resultsFolder, const QString &webAddress,
               QWidget *parent);

    void setProgramName(const QString &name);

signals:
    // The link to the maker's page.
    void linkActivated();
    void guideActivated();

private:
    void makeLink(const QString &name, const QString &text, const QString &toolTip, int top,
                  const std::function<void()> &activated);

    QLabel *m_programName;
};

} // namespace quillmark
