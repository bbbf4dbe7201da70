#pragma once
#include <QObject>
#include <termios.h>

class QSocketNotifier;

// The keys a person presses in the terminal that runs a take, one at a
// time, without Enter and without echo. Only when standard input is the
// terminal and this process is in its foreground (a take run in the
// background leaves the terminal to the shell); otherwise nothing is read
// and the terminal is not touched. Ctrl-C and the other signal keys still
// signal. The terminal's mode is put back when this ends, and also when a
// second quit signal ends the process at once (quitSignals).
class terminalKeys : public QObject {
    Q_OBJECT

public:
    explicit terminalKeys(QObject* parent = nullptr);
    ~terminalKeys() override;
    terminalKeys(const terminalKeys&) = delete;
    terminalKeys& operator=(const terminalKeys&) = delete;

    bool Reading() const { return notifier != nullptr; }

signals:
    void pressed(char key);

private:
    static void RestoreMode() noexcept;
    void OnReadable();

    QSocketNotifier* notifier = nullptr;
    // The mode found, to put back; one terminal per process, as the
    // signal that may have to put it back is one per process.
    static inline struct termios found {};
};
