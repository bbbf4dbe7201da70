#pragma once
#include <QString>

// A name from the sound server as the program shows it, in a list or a
// message, on a terminal or on screen: as it is, but for its control
// characters (C0, DEL and C1), shown as \xNN. They would act on a terminal,
// break a listing's lines, or show as nothing in a list.
QString PrintableName(const QString& name);
