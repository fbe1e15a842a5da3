#pragma once

// The user guide in a window of the program's own, drawn by a page viewer:
// no web browser is needed, and the copy shown is the one installed with the
// program, not one written into the pupil's folder.

#include <QWidget>

namespace quillmark {

class PageViewer;

// The installed user guide, found from the program's own folder (where it
// was built, in the same place relative to the build folder's programs).
QString UserGuidePath();

class GuideWindow : public QWidget
{
    Q_OBJECT

public:
    // Shows the guide of the program named `programName` over `opener`, or
    // brings the window already showing it to the front. The window goes with
    // its opener.
    static GuideWindow *showGuide(QWidget *opener, const QString &programName);

    PageViewer *viewer() const { return m_viewer; }

private:
    GuideWindow(QWidget *opener, const QString &programName);

    PageViewer *m_viewer;
};

} // namespace quillmark
