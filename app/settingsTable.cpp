/*
 * Moves a list of values between the program and the settings file through each entry's callbacks.
 * Each operation builds its own settingsFile for the path and walks the list in order.
 * CreateDefaults writes only when nothing stands at the path, while Save needs a readable file
 * there, so saving does not start a new one.
 */
#include "app/settingsTable.h"

#include <QCoreApplication>
#include <QStringList>
#include <utility>

#include "app/session/engineText.h"
#include "app/settingsFile.h"

settingsTable::settingsTable(std::vector<value> values, std::optional<QString> path)
    : values(std::move(values)), path(std::move(path)) {}

QString settingsTable::Path() const { return path ? *path : settingsFile::DefaultPath(); }

void settingsTable::CreateDefaults() const {
    const settingsFile store(Path());
    if (store.Present())
        return;
    std::vector<std::pair<QString, QString>> texts;
    for (const value& entry : values)
        if (!entry.addedLater)
            texts.emplace_back(entry.name, entry.firstRunDefault());
    store.Write(texts);
}

bool settingsTable::Load() const {
    const settingsFile store(Path());
    if (!store.Exists())
        return false;
    bool result = true;
    for (const value& entry : values) {
        QString text;
        if (store.Read(entry.name, text))
            entry.apply(text);
        else if (!entry.addedLater)
            result = false;
    }
    return result;
}

void settingsTable::Save() const {
    const settingsFile store(Path());
    if (!store.Exists())
        return;
    std::vector<std::pair<QString, QString>> texts;
    for (const value& entry : values) {
        // A value without a current text is left out, and QSettings then keeps what the file
        // already holds for it.
        if (const std::optional<QString> text = entry.current())
            texts.emplace_back(entry.name, *text);
    }
    store.Write(texts);
}

QString settingsTable::LoadFailureReason() const {
    const settingsFile store(Path());
    if (!store.Exists()) {
        const QString reason = FileCreationReason(store.Path());
        return reason.isEmpty() ? QCoreApplication::translate("settingsTable", "%1: cannot be read").arg(store.Path()) : reason;
    }
    QStringList missing;
    for (const value& entry : values) {
        QString text;
        // Goes by the same rule as Load but applies nothing; with VOLUME and BITRATE absent, in
        // that order in the table, the text ends "has no VOLUME, BITRATE."
        if (!entry.addedLater && !store.Read(entry.name, text))
            missing << entry.name;
    }
    if (missing.isEmpty())
        return QString();
    return QCoreApplication::translate("settingsTable", "%1 has no %2.").arg(store.Path(), missing.join(QStringLiteral(", ")));
}
