/*
 * Stores the takes as one JSON document and holds just its path in memory, so each call works on
 * what the disk says at that moment. Add, Update, Drop and Rename hand a small lambda to Change,
 * which locks, calls Read, runs the lambda, sorts and writes the whole list back. Read takes no
 * lock: the file is replaced in one step, so a reader meets the old list or the new one. ToJson
 * and FromJson must agree on their keys.
 */
#include "app/takes/takeIndex.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <csignal>

#include "app/settingsFile.h"

namespace {

constexpr int formatVersion = 1;
// Another program's change takes a few milliseconds; a lock held longer
// than this belongs to one that hangs.
constexpr int lockWaitMs = 5000;

QJsonObject ToJson(const takeIndex::entry& take) {
    QJsonArray marks;
    for (const double mark : take.marks)
        marks.append(mark);
    // The milliseconds keep takes started within the same second in order after they are read
    // back.
    QJsonObject object{{"path", take.path},
                       {"started", take.started.toString(Qt::ISODateWithMs)},
                       {"seconds", take.seconds},
                       {"bytes", take.bytes},
                       {"device", take.device},
                       {"line", take.line},
                       {"gaps", take.gaps},
                       {"clippedMs", take.clippedMs},
                       {"marks", marks}};
    // Left out for an ended take; FromJson reads the absent key back as 0.
    if (take.recordingPid != 0)
        object.insert("recordingPid", take.recordingPid);
    return object;
}

// An absent key or one of the wrong type gives an empty or zero value, so a damaged entry does not
// cost the others.
takeIndex::entry FromJson(const QJsonObject& object) {
    takeIndex::entry take;
    take.path = object.value("path").toString();
    take.started = QDateTime::fromString(object.value("started").toString(), Qt::ISODateWithMs);
    take.seconds = object.value("seconds").toInteger();
    take.bytes = object.value("bytes").toInteger();
    take.device = object.value("device").toString();
    take.line = object.value("line").toString();
    take.gaps = object.value("gaps").toInt();
    take.clippedMs = object.value("clippedMs").toInteger();
    for (const QJsonValue mark : object.value("marks").toArray())
        take.marks.append(mark.toDouble());
    take.recordingPid = object.value("recordingPid").toInteger();
    return take;
}

// Stable, so takes with equal start times keep the order they had.
void NewestFirst(std::vector<takeIndex::entry>& takes) {
    std::stable_sort(takes.begin(), takes.end(),
                     [](const takeIndex::entry& a, const takeIndex::entry& b) { return a.started > b.started; });
}

}  // namespace

bool takeIndex::entry::Recording() const {
    // 0 means ended and must not reach kill, where 0 or a negative number can address a whole
    // process group. Signal 0 delivers nothing and just tests for the process; EPERM means it
    // exists but belongs to another user.
    if (recordingPid <= 0)
        return false;
    // A program that died in the middle of a take left it as it was.
    return ::kill(pid_t(recordingPid), 0) == 0 || errno == EPERM;
}

// Asks the disk at each call, so two calls can differ.
bool takeIndex::entry::Missing() const { return !QFileInfo::exists(path); }

takeIndex::takeIndex(QString file) : file(std::move(file)) {}

// As with the settings, the toolkit's own answer stands for the root
// without HOME and XDG_DATA_HOME.
QString takeIndex::DefaultFile() {
    const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    const bool toolkitKnows = !qEnvironmentVariableIsEmpty("HOME") || QDir::isAbsolutePath(dataHome);
    const QString folder = toolkitKnows ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                                        : settingsFile::HomeFolder() + QStringLiteral("/.local/share");
    return folder + QStringLiteral("/Halvick/Sonavel/takes.json");
}

std::vector<takeIndex::entry> takeIndex::Read(QString* why) const {
    QFile stored(file);
    // No file is a normal start: why stays untouched, which is how callers tell this from a
    // failure.
    if (!stored.exists())
        return {};
    if (!stored.open(QIODevice::ReadOnly)) {
        if (why)
            *why = stored.errorString();
        return {};
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(stored.readAll(), &error);
    // Catches both text that is not JSON and valid JSON whose top level is not an object.
    if (!document.isObject()) {
        if (why)
            *why = error.errorString();
        return {};
    }
    std::vector<entry> takes;
    for (const QJsonValue take : document.object().value("takes").toArray())
        takes.push_back(FromJson(take.toObject()));
    NewestFirst(takes);
    return takes;
}

bool takeIndex::Change(const std::function<void(std::vector<entry>&)>& change, QString* why) const {
    // Comes first because the lock file lies in the same folder.
    if (!QDir().mkpath(QFileInfo(file).absolutePath())) {
        if (why)
            *why = QCoreApplication::translate("takeIndex", "Cannot make the folder %1.")
                       .arg(QFileInfo(file).absolutePath());
        return false;
    }
    // Held until the function returns, so no other Change can write between this one's read and
    // its commit. Waiting for it can block the caller for the whole of lockWaitMs.
    QLockFile lock(file + QStringLiteral(".lock"));
    if (!lock.tryLock(lockWaitMs)) {
        if (why)
            *why = QCoreApplication::translate("takeIndex", "Another program holds the list of takes.");
        return false;
    }
    QString unreadable;
    std::vector<entry> takes = Read(&unreadable);
    // An index that cannot be read is kept aside, not overwritten unseen.
    if (!unreadable.isEmpty())
        QFile::rename(file, file + QStringLiteral(".unreadable"));
    // The lambda need not keep the order, as the list is sorted afterwards. It gets an empty list
    // when there was no readable index.
    change(takes);
    NewestFirst(takes);
    QJsonArray array;
    for (const entry& take : takes)
        array.append(ToJson(take));
    // Writes go to a temporary file that takes the index's place in commit(); if a step fails
    // before that, the old file stays.
    QSaveFile written(file);
    if (!written.open(QIODevice::WriteOnly) ||
        written.write(QJsonDocument(QJsonObject{{"version", formatVersion}, {"takes", array}}).toJson()) < 0 ||
        !written.commit()) {
        if (why)
            *why = written.errorString();
        return false;
    }
    return true;
}

bool takeIndex::Add(const entry& take, QString* why) const {
    return Change(
        [&take](std::vector<entry>& takes) {
            // Recording again to the same path replaces the older entry, so a path is not listed
            // twice.
            std::erase_if(takes, [&take](const entry& old) { return old.path == take.path; });
            takes.push_back(take);
        },
        why);
}

bool takeIndex::Update(const entry& take, QString* why) const {
    return Change(
        [&take](std::vector<entry>& takes) {
            const auto found = std::find_if(takes.begin(), takes.end(),
                                            [&take](const entry& old) { return old.path == take.path; });
            // With no entry of that path, perhaps dropped meanwhile, the take is added instead.
            if (found == takes.end())
                takes.push_back(take);
            else
                *found = take;
        },
        why);
}

// A path that is not listed drops nothing and still counts as success.
bool takeIndex::Drop(const QString& path, QString* why) const {
    return Change([&path](std::vector<entry>& takes) { std::erase_if(takes, [&path](const entry& take) {
                      return take.path == path;
                  }); },
                  why);
}

bool takeIndex::Rename(const QString& from, const QString& to, QString* why) const {
    return Change(
        [&from, &to](std::vector<entry>& takes) {
            for (entry& take : takes)
                if (take.path == from)
                    take.path = to;
        },
        why);
}
