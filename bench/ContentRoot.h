#pragma once
// A throwaway content folder under the system's temporary directory, so the
// benchmarks read files of a known size and never depend on the game's content.
#include <filesystem>
#include <string>

namespace bench {

class ContentRoot {
public:
    ContentRoot();
    ~ContentRoot();
    ContentRoot(const ContentRoot&) = delete;
    ContentRoot& operator=(const ContentRoot&) = delete;

    const std::filesystem::path& path() const { return root_; }
    // Writes text to a file below the root, creating the folders on the way.
    void Write(const std::filesystem::path& relative, const std::string& text) const;

private:
    std::filesystem::path root_;
};

}  // namespace bench
