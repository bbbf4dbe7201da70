#include "app/programLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

void Load(QCoreApplication& application, const QLocale& language, const QString& name, const QString& folder) {
    auto* translator = new QTranslator(&application);
    if (translator->load(language, name, QStringLiteral("_"), folder))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

}  // namespace

void programLanguage::Install(QCoreApplication& application, const QLocale& language) {
    // As for every program on the system, the C locale means the program's
    // own texts, whatever LANGUAGE lists.
    if (language.language() == QLocale::C)
        return;
    Load(application, language, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    Load(application, language, QStringLiteral("sonavel"), Folder());
}

QString programLanguage::Folder() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../share/sonavel/translations");
}
