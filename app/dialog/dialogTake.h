#pragma once
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>

#include "app/session/takeChoices.h"
#include "app/session/takeProblem.h"

class deviceLineLists;
class dialogControls;
class takeSession;

// The dialog's side of a take: the choices read off its lists and boxes at
// the start, the question before a take replaces a file, and what the user
// reads when a start is refused or a take fails. The dialog's own boxes
// show it all.
class dialogTake {
public:
    // What a start came to: the take runs, it was refused (a box says why),
    // or it waits for the user's answer.
    enum class outcome { started, refused, asking };
    // What becomes of an earlier take in the file a start names.
    enum class fileAnswer { replace, keepBoth, cancel };
    // How a start treats an earlier take there: the user decides, or (a
    // start from outside, with nobody to ask) both are kept.
    enum class earlierTake { ask, keepBoth };
    struct prompts {
        std::function<void(const QString& text, const QString& reason)> show;
        std::function<void(const QString& text, std::function<void(fileAnswer answer)> answered)> askFile;
        // The wall clock the Path's date and time fields are filled from.
        std::function<QDateTime()> now;
    };

    // volume and outputPath are the dialog's fields, which a start sets
    // from its boxes.
    dialogTake(takeSession& session, dialogControls& controls, deviceLineLists& lists, prompts boxes,
               std::int32_t& volume, QString& outputPath);

    // Never waits for an answer.
    outcome Start(earlierTake earlier = earlierTake::ask);
    bool Asking() const { return asking; }
    // A take that could not go on, told in the dialog's words.
    void ReportFailure(const takeProblem& problem);

private:
    bool StartChosen(const QString& path);
    bool KeepBoth(const QString& path);
    takeChoices Choices() const;
    bool Refused(const takeChoices& choices);
    QString BlankReason(takeProblem::blankChoice blank) const;

    takeSession& session;
    dialogControls& controls;
    deviceLineLists& lists;
    prompts boxes;
    std::int32_t& volume;
    QString& outputPath;
    // A question waits for its answer.
    bool asking = false;
};
