#pragma once
#include <QLocale>
#include <QString>

class QCoreApplication;

// The user's language for every text the program shows: its own
// translation and the toolkit's (the buttons of its standard boxes), chosen
// by the system locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG). A language
// without a translation, and the C locale, show the English texts.
class programLanguage {
public:
    // Installs the translations for the system locale into application,
    // which owns them from then on; none in the C locale.
    static void Install(QCoreApplication& application);
    // The same for the languages of locale.
    static void Install(QCoreApplication& application, const QLocale& locale);

    // Where the program's translations lie: share/sonavel/translations
    // beside the program's bin folder, in the build as when installed.
    static QString Folder();
};
