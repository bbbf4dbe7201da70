#include "app/CSonavelApp.h"

#include <QIcon>

#include "app/CSonavelDlg.h"
#include "platform/backendSelection.h"

CSonavelApp::CSonavelApp(int& argc, char** argv) : application(argc, argv) {
    NameProgram();
    QGuiApplication::setDesktopFileName(QStringLiteral("sonavel"));
}

void CSonavelApp::NameProgram() {
    QCoreApplication::setApplicationName(QStringLiteral("Sonavel"));
    QCoreApplication::setOrganizationName(QStringLiteral("Halvick"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0.1"));
}

bool CSonavelApp::InitInstance() {
    backendSelection::InstallPreferred();
    CSonavelDlg dialog;
    QApplication::setWindowIcon(dialog.AppIcon());
    // Exit, Escape, the close box and a termination signal all end the
    // program the same way.
    dialog.RunAsMainWindow();
    return false;
}
