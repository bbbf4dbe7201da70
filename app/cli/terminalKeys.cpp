/*
 * Switches the terminal to key-by-key input and emits a signal for each byte read. The notifier
 * doubles as the record that the mode was changed: it is created last, and the destructor restores
 * nothing without it.
 */
#include "app/cli/terminalKeys.h"

#include <QSocketNotifier>
#include <unistd.h>

#include "app/quitSignals.h"

terminalKeys::terminalKeys(QObject* parent) : QObject(parent) {
    if (::isatty(STDIN_FILENO) != 1 || ::tcgetpgrp(STDIN_FILENO) != ::getpgrp())
        return;
    if (::tcgetattr(STDIN_FILENO, &found) != 0)
        return;
    struct termios keys = found;
    // ISIG stays set, which is what keeps Ctrl-C a signal. With VMIN 1 and VTIME 0 a read returns
    // once one byte is there.
    keys.c_lflag &= ~tcflag_t(ICANON | ECHO);
    keys.c_cc[VMIN] = 1;
    keys.c_cc[VTIME] = 0;
    if (::tcsetattr(STDIN_FILENO, TCSANOW, &keys) != 0)
        return;
    quitSignals::SetLastWords(&terminalKeys::RestoreMode);
    notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &terminalKeys::OnReadable);
}

terminalKeys::~terminalKeys() {
    if (!notifier)
        return;
    quitSignals::SetLastWords(nullptr);
    RestoreMode();
}

// tcsetattr is safe in a signal handler.
void terminalKeys::RestoreMode() noexcept { ::tcsetattr(STDIN_FILENO, TCSANOW, &found); }

// A closed input (end of file) is read no more.
void terminalKeys::OnReadable() {
    char keys[64];
    const ssize_t count = ::read(STDIN_FILENO, keys, sizeof keys);
    if (count <= 0) {
        // At end of file the descriptor stays readable, so an enabled notifier would fire again
        // and again.
        notifier->setEnabled(false);
        return;
    }
    // Bytes, not keys, are emitted: an arrow key that sends three bytes gives three signals.
    for (ssize_t at = 0; at < count; ++at)
        emit pressed(keys[at]);
}
