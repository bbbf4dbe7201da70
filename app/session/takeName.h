#pragma once
#include <QDateTime>
#include <QString>

// The name a take's file gets from what the user typed: date and time
// fields filled at the start, and, where a file of that name holds an
// earlier take, the next name free beside it so nothing is lost.
class takeName {
public:
    // %Y (four-digit year), %m, %d, %H, %M, %S (two digits each) filled
    // from at; %% is a single %. Any other % stays as it is typed.
    static QString Filled(const QString& pattern, const QDateTime& at);
    static bool HasFields(const QString& pattern);
    // An earlier take is there to be lost: a file with something in it.
    static bool HoldsTake(const QString& path);
    // "stream.mp3" -> "stream 2.mp3", or the first of "stream 3.mp3", ...
    // that nothing (file, folder, link) takes. A name that already ends in
    // such a number counts on from it.
    static QString NextFree(const QString& path);
};
