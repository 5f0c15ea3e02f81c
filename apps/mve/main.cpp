// The editor: the main window, then the question named on the command line
// or a blank question.
#include <QApplication>
#include <QFileInfo>
#include <QScreen>
#include <QStringList>

#include "editor/Main.h"
#include "editor/programIdentity.h"
#include "platform/Texts.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    setEditorIdentity();

    TMainForm form;
    // Without a window manager that maximises, the editor still fills the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) form.resize(screen->availableGeometry().size());
    form.showMaximized();
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) {
        const QString path = QFileInfo(arguments.at(1)).absoluteFilePath();
        if (form.acceptStoredPath(path)) form.openQuestionFile(platform::toStoredPath(path), false);
    } else
        form.openBlankQuestion();
    return QApplication::exec();
}
