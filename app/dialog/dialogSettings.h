#pragma once
#include <QString>
#include <cstdint>

#include "app/settingsTable.h"

class deviceLineLists;
class dialogControls;

// The values the dialog keeps in the settings file, bound to the dialog's
// lists and boxes: the device and its line as the lists select them (their
// positions, and beside them the device's key and name and the line's
// name), the volume and the path as the fields the dialog started with, the
// rates as their lists' positions.
settingsTable DialogSettings(dialogControls& controls, deviceLineLists& lists, std::int32_t& volume,
                             QString& outputPath);

// Where a first run records to: stream.mp3 in the music folder, else in
// the home folder.
QString DefaultOutputPath();
