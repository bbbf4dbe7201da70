#pragma once
#include <QString>
#include <QTemporaryFile>
#include <QtGlobal>

// Standard output goes to a temporary file while the object lives, so a test
// reads exactly what the program printed; Qt's own warnings go to standard
// error meanwhile. At the end everything captured, the test framework's
// lines included, is passed on to the real standard output.
class capturedStdout {
public:
    capturedStdout();
    ~capturedStdout();
    capturedStdout(const capturedStdout&) = delete;
    capturedStdout& operator=(const capturedStdout&) = delete;

    QString Text();

private:
    QTemporaryFile file;
    int savedStdout = -1;
    QtMessageHandler savedHandler = nullptr;
};
