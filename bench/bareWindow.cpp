// The floor for the start-up benchmark: a plain main window with a menu, a
// toolbar and a status bar, shown as the editor shows its own (maximised),
// ending at its first idle moment like the editor under the benchmark.
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include "platform/idleQuit.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Bare window");
    QMenu* file = window.menuBar()->addMenu("&File");
    QToolBar* bar = window.addToolBar("File");
    for (const auto& [caption, icon] : {std::pair{"&New", QStyle::SP_FileIcon},
                                        {"&Open...", QStyle::SP_DialogOpenButton},
                                        {"&Save", QStyle::SP_DialogSaveButton}}) {
        QAction* action = file->addAction(window.style()->standardIcon(icon), caption);
        bar->addAction(action);
    }
    file->addSeparator();
    file->addAction("E&xit", &window, &QWidget::close);
    window.menuBar()->addMenu("&Help")->addAction("&About");
    window.statusBar()->showMessage("Ready");
    window.showMaximized();
    platform::quitAtFirstIdleWhenAsked();
    return QApplication::exec();
}
