/*
 * Builds the texts of the take's figures and of the status strip from stored pieces. ShowTake
 * refreshes the figures, then calls Show only if TakeMoved found a change. SetSaved merely stores
 * its text, so Show must run afterwards for it to appear.
 */
#include "app/dialog/statusStrip.h"

#include <QCoreApplication>
#include <QLabel>
#include <QStringList>
#include <climits>

#include "app/dialog/deviceLineLists.h"
#include "app/session/engineText.h"
#include "app/session/takeSession.h"
#include "app/session/takeText.h"
#include "app/settingsFile.h"

void statusStrip::ShowTake(const takeSession& session) {
    const std::optional<recordingControl::takeProgress> progress = session.Progress();
    const QString text = progress ? TakeFiguresText(*progress, session.RecordedBitRate()) : QString();
    if (text != figures.text()) {
        figures.setText(text);
        figures.setAccessibleDescription(text);
    }
    if (TakeMoved(progress, session.DeviceName()))
        Show();
}

// True when what the strip says of the take changed: the device it records
// is named as it was at the start.
bool statusStrip::TakeMoved(const std::optional<recordingControl::takeProgress>& progress,
                            const QString& takeDevice) {
    const QString lost = progress ? LostSoundText(progress->lost) : QString();
    QStringList notices;
    if (progress)
        notices << InputText(*progress, takeDevice) << DiskWarningText(*progress) << FileAgainText(*progress);
    notices.removeAll(QString());
    const QString notice = notices.join(u'\n');
    // Once the take has ended this is false even if its input was lost, so the input's warning can
    // show again.
    const bool away = progress && progress->inputLostAt && !progress->ended;
    if (lost == lostSound && notice == takeNotice && away == inputAway)
        return false;
    lostSound = lost;
    takeNotice = notice;
    inputAway = away;
    return true;
}

void statusStrip::SetSaved(const QString& path) {
    if (path.isEmpty()) {
        saved.clear();
        return;
    }
    const QString home = settingsFile::HomeFolder();
    // The added slash keeps /home/me from matching /home/men/a.mp3, while /home/me/a.mp3 becomes
    // ~/a.mp3. A home of "/" or an empty one is never shortened.
    const bool inHome = home.size() > 1 && path.startsWith(home + u'/');
    saved = QCoreApplication::translate("statusStrip", "Saved to %1")
                .arg(inHome ? QStringLiteral("~") + path.mid(home.size()) : path);
}

void statusStrip::Show() {
    QStringList parts{takeNotice, lostSound, inputAway ? QString() : warning, saved};
    parts.removeAll(QString());
    // A lost input outranks an unreachable server, so its notice is not replaced.
    QString text = lists.ServerAnswering() || inputAway ? parts.join(u'\n') : ServerUnreachedText();
    if (text.isEmpty())
        text = lists.Notice();
    // The height is practically unlimited, so the result is what the wrapped text needs: 51 pixels
    // needed in a room of 34 sets the tooltip.
    const QRect room = label.contentsRect();
    const QRect needed = label.fontMetrics().boundingRect(QRect(room.topLeft(), QSize(room.width(), INT_MAX / 2)),
                                                          Qt::TextWordWrap, text);
    // Each change of these is told to screen readers, so the same words are
    // not set again.
    const QString tip = needed.height() > room.height() ? text : QString();
    if (tip != label.toolTip())
        label.setToolTip(tip);
    // Tested after the tooltip, which can change with the label's size while the text stays.
    if (text == label.text())
        return;
    label.setText(text);
    label.setAccessibleDescription(text);
}
