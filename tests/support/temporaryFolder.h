#pragma once
#include <string>

// A fresh folder under the system's temporary directory, removed with
// everything in it when the object goes.
//
//   temporaryFolder folder;
//   mp3Writer writer(128, folder.Path("take.mp3").c_str(), 44100);
class temporaryFolder {
public:
    temporaryFolder();
    ~temporaryFolder();
    temporaryFolder(const temporaryFolder&) = delete;
    temporaryFolder& operator=(const temporaryFolder&) = delete;

    const std::string& Path() const { return path; }
    std::string Path(const std::string& name) const { return path + "/" + name; }

private:
    std::string path;
};
