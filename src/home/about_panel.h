#pragma once

// Body_About, the help tab's About panel: the program's name and version,
// what it is for, where the results are kept, and a link to the maker's web
// page or, where the product names none, to the user guide.

#include <QWidget>

class QLabel;

namespace quillmark {

class GraphicPixmaps;

class AboutPanel : public QWidget
{
    Q_OBJECT

public:
    // `webAddress` is the maker's page; empty, the link opens the user guide.
    AboutPanel(GraphicPixmaps *pixmaps, const QString &resultsFolder, const QString &webAddress,
               QWidget *parent);

    void setProgramName(const QString &name);

signals:
    void linkActivated();

private:
    QLabel *m_programName;
};

} // namespace quillmark
