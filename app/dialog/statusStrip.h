#pragma once
#include <QString>
#include <optional>

#include "recording/recordingControl.h"

class QLabel;
class deviceLineLists;
class takeSession;

// Above the buttons, the take's time and size (its health once it has
// ended); below them, the status strip, which says the most pressing thing: the take's input away or
// back and its disk nearly full, else no server, else sound the take lost
// and the input's warning, over two lines, else the lists' notice. A text
// longer than that is cut at the strip's edge; the whole text is its
// tooltip. The figures and the strip are named "Take" and "Status" for
// screen readers, with their text as the description, which is set (and
// so announced) only when the text changes. Lost sound stays in the strip after the
// take, until the next one starts, and so does where the take was saved,
// told after it.
class statusStrip {
public:
    statusStrip(QLabel& label, QLabel& figures, const deviceLineLists& lists)
        : label(label), figures(figures), lists(lists) {}

    // The take's figures as they stand now.
    void ShowTake(const takeSession& session);
    void SetWarning(const QString& text) { warning = text; }
    // The saved take's file, the home folder written as ~; an empty path
    // says nothing.
    void SetSaved(const QString& path);
    void Show();

private:
    bool TakeMoved(const std::optional<recordingControl::takeProgress>& progress, const QString& takeDevice);

    QLabel& label;
    QLabel& figures;
    const deviceLineLists& lists;
    QString lostSound;
    QString takeNotice;
    // While the source is away the input's own warnings say nothing useful.
    bool inputAway = false;
    QString warning;
    QString saved;
};
