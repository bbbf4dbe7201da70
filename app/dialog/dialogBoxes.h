#pragma once
#include <QString>
#include <functional>

#include "app/dialog/dialogTake.h"

class QWidget;

// The dialog's message boxes and questions, opened without a loop of their
// own: whoever opened one goes on at once, and an answer comes back through
// the event loop, so a command from outside never waits on a person.
class dialogBoxes {
public:
    // An OK box: the message as it stands, and under it why, when known.
    static void Show(QWidget& parent, const QString& text, const QString& reason);
    // A question with Yes and No, No the default; answered is called with
    // true for Yes, false for No or a box closed unanswered.
    static void Ask(QWidget& parent, const QString& text, std::function<void(bool yes)> answered);
    // The question over an earlier take in the file: Replace, Keep both
    // (the default, which loses nothing) and Cancel, also a box closed
    // unanswered.
    static void AskFile(QWidget& parent, const QString& text,
                        std::function<void(dialogTake::fileAnswer answer)> answered);
    // A box or menu left open would keep the program waiting for a person
    // who asked it to end; each box gives its refusing answer, a menu
    // chooses nothing.
    static void CloseAll(QWidget& mainWindow);
};
