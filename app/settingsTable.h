#pragma once
#include <QString>
#include <functional>
#include <optional>
#include <vector>

// The values the dialog keeps in the settings file, in the order they are
// created and loaded: each with its text on the first run, how a loaded
// text is applied, and what a save stores (nothing keeps the value on disk
// as it is). A value kept only since later versions is missing from older
// files, which still load whole: its absence fails nothing, and the first
// run leaves it to the first save.
class settingsTable {
public:
    struct value {
        QString name;
        std::function<QString()> firstRunDefault;
        std::function<void(const QString& text)> apply;
        std::function<std::optional<QString>()> current;
        bool addedLater = false;
    };

    // The file is found afresh for each operation (at its default place
    // unless a path is given), as the user's configuration folder is.
    explicit settingsTable(std::vector<value> values, std::optional<QString> path = std::nullopt);

    // Writes the first-run values when nothing stands at the file's place.
    // Settings that exist but cannot be read are left as they are, never
    // replaced by the defaults; like a folder that cannot be written, they
    // show later as a failed load.
    void CreateDefaults() const;
    // Applies every stored value, in order; false when the file is missing
    // or unreadable or any value is missing (the others are applied).
    bool Load() const;
    // Stores every value that has a current text, when the file exists.
    void Save() const;
    // Why a load fails, for the person who reads its message: the file
    // cannot be read, or names the values it lacks. Empty when it loads.
    QString LoadFailureReason() const;

private:
    QString Path() const;

    std::vector<value> values;
    std::optional<QString> path;
};
