#pragma once
#include <sys/mount.h>
#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <string>

#include "tests/support/temporaryFolder.h"

// A folder where a take runs out of room at about 100,000 bytes: three
// two-second buffers at 128 kbit/s (96,000 bytes) fit, the fourth does not.
class fillingFolder {
public:
    virtual ~fillingFolder() = default;
    virtual std::string Take() const = 0;
    // The errno the write that no longer fits fails with.
    virtual int FullError() const = 0;
    // Ends the shortage before the file is judged by other programs.
    virtual void Release() {}
};

// A file-size limit, as a quota is: the write past it fails with EFBIG.
// SIGXFSZ is ignored meanwhile, so the failure reaches the writer.
class sizeLimitedFolder : public fillingFolder {
public:
    sizeLimitedFolder() {
        getrlimit(RLIMIT_FSIZE, &saved);
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved;
        limited.rlim_cur = 100000;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~sizeLimitedFolder() override {
        Release();
        std::signal(SIGXFSZ, previousHandler);
    }
    std::string Take() const override { return folder.Path("take.mp3"); }
    int FullError() const override { return EFBIG; }
    // Programs started to judge the file inherit the limit otherwise.
    void Release() override { setrlimit(RLIMIT_FSIZE, &saved); }

private:
    temporaryFolder folder;
    rlimit saved{};
    void (*previousHandler)(int) = SIG_DFL;
};

// A tmpfs of 100 KiB of its own; mounting it needs root.
class smallTmpfs : public fillingFolder {
public:
    smallTmpfs() { mounted = mount("tmpfs", folder.Path().c_str(), "tmpfs", 0, "size=100k") == 0; }
    ~smallTmpfs() override {
        if (mounted) umount2(folder.Path().c_str(), MNT_DETACH);
    }
    bool Mounted() const { return mounted; }
    std::string Take() const override { return folder.Path("take.mp3"); }
    int FullError() const override { return ENOSPC; }

private:
    temporaryFolder folder;
    bool mounted = false;
};
