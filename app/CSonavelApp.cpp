#include "app/CSonavelApp.h"

#include <QIcon>
#include <QTimer>

#include "app/dialog/CSonavelDlg.h"
#include "app/bus/remoteClient.h"
#include "app/bus/remoteControl.h"
#include "app/programLanguage.h"
#include "app/takes/takeLog.h"
#include "platform/backendSelection.h"

CSonavelApp::CSonavelApp(int& argc, char** argv) : application(argc, argv) {
    NameProgram();
    programLanguage::Install(application);
    QGuiApplication::setDesktopFileName(QStringLiteral("com.halvick.Sonavel"));
}

void CSonavelApp::NameProgram() {
    QCoreApplication::setApplicationName(QStringLiteral("Sonavel"));
    QCoreApplication::setOrganizationName(QStringLiteral("Halvick"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0.1"));
}

bool CSonavelApp::InitInstance(bool startTake, bool showTakes) {
    backendSelection::InstallPreferred();
    CSonavelDlg dialog;
    auto* remote = new remoteControl(dialog.Session(), dialog);
    // One dialog at a time: a second start brings the first forward, or
    // hands it the take it was asked for.
    if (!remote->Publish() && remoteClient::DialogRunning()) {
        if (startTake)
            remoteClient::Send(commandLine::action::start);
        else if (showTakes)
            remoteClient::ShowTakes();
        else
            remoteClient::Raise();
        return false;
    }
    new takeLog(dialog.Session(), takeIndex(), &dialog);
    // Asked before the dialog shows, so it opens straight into the take.
    if (startTake)
        dialog.StartTake(dialogTake::earlierTake::keepBoth);
    QApplication::setWindowIcon(dialog.AppIcon());
    // Once the dialog is up, so the window opens over it.
    if (showTakes)
        QTimer::singleShot(0, &dialog, &CSonavelDlg::OnTakes);
    // Exit, Escape, the close box and a termination signal all end the
    // program the same way.
    dialog.RunAsMainWindow();
    return false;
}
