/*
 * Derives a directory path from the running test's name and the process id, so that tests running
 * in parallel processes do not share one, and ties the directory's life to one object. A second
 * object in the same test gets the same path and empties it.
 */
#pragma once
// A fresh directory for one test, removed with everything in it afterwards.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace gametest {

class TempDir {
public:
    TempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("oldhouse-") + (info ? info->name() : "test") + "-" + std::to_string(::getpid());
        // Names of parameterised tests contain a slash, which would add a nested level whose
        // parent the destructor leaves behind.
        for (char& c : name)
            if (c == '/') c = '_';
        path_ = std::filesystem::temp_directory_path() / name;
        // Clears leftovers from an earlier process that had the same id.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // With an error code, a failed removal does not throw a filesystem error out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

    void Write(const std::filesystem::path& relative, const std::string& text) const {
        const auto file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

private:
    std::filesystem::path path_;
};

}  // namespace gametest
