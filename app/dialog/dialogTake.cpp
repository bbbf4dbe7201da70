#include "app/dialog/dialogTake.h"
#include <QCoreApplication>

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>

#include "app/choiceTables.h"
#include "app/dialog/deviceLineLists.h"
#include "app/dialog/dialogControls.h"
#include "app/session/engineText.h"
#include "app/session/takeName.h"
#include "app/session/takeRequestBuilder.h"
#include "app/session/takeSession.h"
#include "app/session/takeText.h"
#include "platform/waveIn.h"

dialogTake::dialogTake(takeSession& session, dialogControls& controls, deviceLineLists& lists, prompts boxes,
                       std::int32_t& volume, QString& outputPath)
    : session(session), controls(controls), lists(lists), boxes(std::move(boxes)), volume(volume),
      outputPath(outputPath) {}

// The Path's fields are filled once, as the start is asked for: a question
// answered after midnight keeps the day it was asked on.
dialogTake::outcome dialogTake::Start(earlierTake earlier) {
    if (session.State() != takeSession::state::idle || asking)
        return outcome::refused;
    // The engine is handed names of the device set it enumerates now, so the
    // lists catch up with it first.
    lists.CatchUp();
    if (Refused(Choices()))
        return outcome::refused;
    const QString path = takeName::Filled(controls.pathBox->text(), boxes.now());
    if (!takeName::HoldsTake(path))
        return StartChosen(path) ? outcome::started : outcome::refused;
    if (earlier == earlierTake::keepBoth) {
        return KeepBoth(path) ? outcome::started : outcome::refused;
    }
    asking = true;
    boxes.askFile(QCoreApplication::translate("dialogTake", "%1 already exists. Replace it?").arg(QFileInfo(path).fileName()),
                  [this, path](fileAnswer answer) {
                      asking = false;
                      if (session.State() != takeSession::state::idle)
                          return;
                      if (answer == fileAnswer::replace)
                          StartChosen(path);
                      else if (answer == fileAnswer::keepBoth)
                          KeepBoth(path);
                  });
    return outcome::asking;
}

// A Path of plain text shows the name taken, so the next start counts on
// from it; a Path with fields keeps them for the next take.
bool dialogTake::KeepBoth(const QString& path) {
    const QString free = takeName::NextFree(path);
    if (!StartChosen(free))
        return false;
    if (!takeName::HasFields(controls.pathBox->text()))
        controls.pathBox->setText(free);
    return true;
}

// While a question waited for its answer the device set may have moved on.
bool dialogTake::StartChosen(const QString& path) {
    lists.CatchUp();
    takeChoices choices = Choices();
    if (Refused(choices))
        return false;
    choices.path = path;
    volume = *choices.volume;
    outputPath = choices.path;
    const std::optional<takeProblem> problem = session.Start(choices);
    if (!problem)
        return true;
    PrintReport(problem->text.toUtf8().constData());
    boxes.show(problem->text, problem->reason);
    return false;
}

takeChoices dialogTake::Choices() const {
    takeChoices choices;
    if (lists.ChosenDevice()) {
        choices.device = lists.SelectedDevice();
        choices.deviceKey = lists.SelectedKey();
    }
    if (controls.lineList->currentIndex() >= 0)
        choices.line = lists.SelectedLine();
    choices.volume = WholeVolume(controls.volumeBox->text());
    const int bitRate = controls.bitRateList->currentIndex();
    const int sampleRate = controls.sampleRateList->currentIndex();
    choices.bitRate = bitRate < 0 ? 0 : choiceTables::bitRates[bitRate];
    choices.sampleRate = sampleRate < 0 ? 0 : choiceTables::sampleRates[sampleRate];
    choices.path = controls.pathBox->text();
    choices.echoCancel = controls.echoCancelAction->isChecked();
    choices.noiseReduction = controls.noiseReductionAction->isChecked();
    return choices;
}

bool dialogTake::Refused(const takeChoices& choices) {
    const std::optional<takeProblem> problem = takeRequestBuilder::Check(choices);
    if (!problem)
        return false;
    boxes.show(problem->text, BlankReason(problem->blank));
    return true;
}

// The first blank list as they stand on screen.
QString dialogTake::BlankReason(takeProblem::blankChoice blank) const {
    switch (blank) {
    case takeProblem::blankChoice::device:
        return lists.Notice().isEmpty() ? QCoreApplication::translate("dialogTake", "Choose a device.")
                                        : QCoreApplication::translate("dialogTake", "%1: choose a device.").arg(lists.Notice());
    case takeProblem::blankChoice::line:
        return QCoreApplication::translate("dialogTake", "Choose a line for %1.").arg(*lists.DeviceWholeName());
    case takeProblem::blankChoice::bitRate:
        return QCoreApplication::translate("dialogTake", "Choose a bit rate.");
    case takeProblem::blankChoice::sampleRate:
        return QCoreApplication::translate("dialogTake", "Choose a sample rate.");
    case takeProblem::blankChoice::none:
        break;
    }
    return QString();
}

// A device that stops because the whole server went is told as that.
void dialogTake::ReportFailure(const takeProblem& problem) {
    QString text = problem.text;
    QString reason = QCoreApplication::translate("dialogTake", "The take up to then is in %1.").arg(outputPath);
    if (problem.fault == engineFault::deviceStopped) {
        if (!waveInServerAnswering())
            text = QCoreApplication::translate("dialogTake", "The sound server stopped.");
        else if (!lists.Notice().isEmpty())
            reason = lists.Notice() + QStringLiteral(". ") + reason;
    }
    PrintReport(text.toLocal8Bit().constData());
    boxes.show(text, reason);
}

