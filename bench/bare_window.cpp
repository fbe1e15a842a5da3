// The floor of a start: a bare Qt Widgets window of the home window's size,
// with nothing of the program and no web engine in the process. It is drawn
// as Qt draws any window, with the desktop's settings, except that OpenGL is
// not set up on X11, as the program does not set it up either.
//
// bench_bare_window [width height]     405 x 492 by default

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    QWidget window;
    window.resize(arguments.value(1, QStringLiteral("405")).toInt(),
                  arguments.value(2, QStringLiteral("492")).toInt());
    window.show();
    return QApplication::exec();
}
