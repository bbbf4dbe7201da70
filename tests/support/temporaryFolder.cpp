/*
 * Creates a uniquely named folder on construction and deletes it with its contents on destruction.
 */
#include "tests/support/temporaryFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>

temporaryFolder::temporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sonavel-test-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so pattern is the real path only afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path = pattern;
}

temporaryFolder::~temporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}
