// quillmark-assets: draws the window pictures (title bars, frames, buttons,
// icons) the program carries.
//
//   quillmark-assets OUTPUT_FOLDER   empty the folder, write every picture
//                                    and the resource collection file

#include "asset_output.h"

#include <QGuiApplication>
#include <QTextStream>

#include <stdexcept>

int main(int argc, char *argv[])
{
    // Drawing text needs a GUI application, but never a screen: unless told
    // otherwise, draw off screen so the tool runs on build machines too.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QTextStream err(stderr);
    if (args.size() != 1) {
        err << "usage: quillmark-assets OUTPUT_FOLDER\n";
        return 2;
    }
    try {
        quillmark::assets::WriteGraphics(args[0]);
    } catch (const std::exception &error) {
        err << error.what() << "\n";
        return 1;
    }
    return 0;
}
