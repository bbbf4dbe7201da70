#pragma once
#include <QObject>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP, taken out of signal context: the handler only
// writes the signal's number into a pipe, and the user-interface thread reads
// it there and emits received. While an object lives the three signals no
// longer end the process by themselves; at its end they do again. The
// first is the program's to handle; a second one, while the program has not
// ended yet, ends it at once by the signal's default action.
class quitSignals : public QObject {
    Q_OBJECT

public:
    explicit quitSignals(QObject* parent = nullptr);
    ~quitSignals() override;
    quitSignals(const quitSignals&) = delete;
    quitSignals& operator=(const quitSignals&) = delete;

    // Called, when not null, just before a second signal ends the process
    // by its own action: an async-signal-safe way to leave something as the
    // program found it (the terminal's mode).
    static void SetLastWords(void (*lastWords)() noexcept);

signals:
    void received(int signalNumber);

private:
    static void Handler(int signalNumber);
    void OnReadable();

    int readEnd = -1;
    QSocketNotifier* notifier = nullptr;
};
