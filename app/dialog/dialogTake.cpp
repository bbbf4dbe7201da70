#include "app/dialog/dialogTake.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>

#include "app/choiceTables.h"
#include "app/dialog/deviceLineLists.h"
#include "app/dialog/dialogControls.h"
#include "app/session/engineText.h"
#include "app/session/takeRequestBuilder.h"
#include "app/session/takeSession.h"
#include "app/session/takeText.h"
#include "platform/waveIn.h"

dialogTake::dialogTake(takeSession& session, dialogControls& controls, deviceLineLists& lists, prompts boxes,
                       std::int32_t& volume, QString& outputPath)
    : session(session), controls(controls), lists(lists), boxes(std::move(boxes)), volume(volume),
      outputPath(outputPath) {}

dialogTake::outcome dialogTake::Start() {
    if (session.State() != takeSession::state::idle || asking)
        return outcome::refused;
    // The engine is handed names of the device set it enumerates now, so the
    // lists catch up with it first.
    lists.CatchUp();
    if (Refused(Choices()))
        return outcome::refused;
    const QFileInfo file(controls.pathBox->text());
    if (!file.isFile() || file.size() == 0)
        return StartChosen() ? outcome::started : outcome::refused;
    asking = true;
    boxes.ask(file.fileName() + QStringLiteral(" already exists. Replace it?"), [this](bool yes) {
        asking = false;
        if (yes && session.State() == takeSession::state::idle)
            StartChosen();
    });
    return outcome::asking;
}

// While a question waited for its answer the device set may have moved on.
bool dialogTake::StartChosen() {
    lists.CatchUp();
    const takeChoices choices = Choices();
    if (Refused(choices))
        return false;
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
        return lists.Notice().isEmpty() ? QStringLiteral("Choose a device.")
                                        : lists.Notice() + QStringLiteral(": choose a device.");
    case takeProblem::blankChoice::line:
        return QStringLiteral("Choose a line for %1.").arg(*lists.ChosenDevice());
    case takeProblem::blankChoice::bitRate:
        return QStringLiteral("Choose a bit rate.");
    case takeProblem::blankChoice::sampleRate:
        return QStringLiteral("Choose a sample rate.");
    case takeProblem::blankChoice::none:
        break;
    }
    return QString();
}

// A device that stops because the whole server went is told as that.
void dialogTake::ReportFailure(const takeProblem& problem) {
    QString text = problem.text;
    QString reason = QStringLiteral("The take up to then is in %1.").arg(outputPath);
    if (problem.fault == engineFault::deviceStopped) {
        if (!waveInServerAnswering())
            text = QStringLiteral("The sound server stopped.");
        else if (!lists.Notice().isEmpty())
            reason = lists.Notice() + QStringLiteral(". ") + reason;
    }
    PrintReport(text.toLocal8Bit().constData());
    boxes.show(text, reason);
}

