#include "app/CSonavelApp.h"

#include <QIcon>

#include "app/CSonavelDlg.h"
#include "platform/backendSelection.h"

CSonavelApp::CSonavelApp(int& argc, char** argv) : application(argc, argv) {
    QApplication::setApplicationName(QStringLiteral("Sonavel"));
    QApplication::setOrganizationName(QStringLiteral("Halvick"));
    QApplication::setApplicationVersion(QStringLiteral("1.0.0.1"));
    QGuiApplication::setDesktopFileName(QStringLiteral("sonavel"));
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
