// SPDX-License-Identifier: Apache-2.0
// mixtal: the desktop program. Start order: the solver and the data modules, then the main
// window with its settings; closing the window writes the settings, and the tables close last.

#include "ui/DesktopProgram.h"
#include "ui/MainWindow.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mixtal"));
    mixtal::ui::DesktopProgram program;
    if (program.quitChosen())
        return 0;
    program.window().show();
    return QApplication::exec();
}
