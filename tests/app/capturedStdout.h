#pragma once
#include <QString>
#include <QTemporaryFile>

// Standard output goes to a temporary file while the object lives, so a test
// reads exactly what the program printed.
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
};
