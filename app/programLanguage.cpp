#include "app/programLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace {

// The locale messages follow, as the C library chooses it.
QString MessagesLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const QString value = qEnvironmentVariable(name); !value.isEmpty())
            return value;
    return QString();
}

// As for every program on the system, the C locale means the program's own
// texts, whatever LANGUAGE lists.
bool OwnTexts() {
    const QString locale = MessagesLocale();
    return locale.isEmpty() || locale == u"C" || locale == u"POSIX" || locale.startsWith(u"C.");
}

// The first of the user's languages that name's translations know, in
// their order of preference: a language listed with no translation, or with
// an empty one, gives way to the next.
void Load(QCoreApplication& application, const QLocale& locale, const QString& name, const QString& folder) {
    for (const QString& language : locale.uiLanguages()) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(QLocale(language), name, QStringLiteral("_"), folder) && !translator->isEmpty()) {
            translator->setParent(&application);
            QCoreApplication::installTranslator(translator.release());
            return;
        }
    }
}

}  // namespace

void programLanguage::Install(QCoreApplication& application) {
    if (!OwnTexts())
        Install(application, QLocale::system());
}

void programLanguage::Install(QCoreApplication& application, const QLocale& language) {
    Load(application, language, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    Load(application, language, QStringLiteral("sonavel"), Folder());
}

QString programLanguage::Folder() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../share/sonavel/translations");
}
