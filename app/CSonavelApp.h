#pragma once
#include <QApplication>

// The program: prepares the toolkit and the sound backend, runs the main
// dialog as the main window and ends when the dialog closes.
class CSonavelApp {
public:
    CSonavelApp(int& argc, char** argv);

    // Runs the whole program; returns once the main dialog has closed, or
    // at once when another dialog already runs (it is brought forward, or
    // asked to start a take). startTake: a take begins as soon as the
    // dialog is up.
    bool InitInstance(bool startTake = false, bool showTakes = false);

    // The names every part of the program goes by, window or none.
    static void NameProgram();

private:
    QApplication application;
};
