// The template builder: its main window with one new set.
#include <QApplication>

#include "builder/Tessel.h"
#include "platform/Dialogs.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("mvs");
    platform::setProgramTitle("Tessel");

    TTessel tessel;
    tessel.loadLanguageFile();
    tessel.loadGraphicStyles();
    tessel.readStoredOptions();
    tessel.newSet();
    tessel.show();
    return QApplication::exec();
}
