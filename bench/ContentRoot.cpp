#include "ContentRoot.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include <unistd.h>

namespace bench {

ContentRoot::ContentRoot() {
    // Process id, clock and a counter: unique across parallel runs and repeated calls.
    static std::atomic<unsigned> serial{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    const std::string leaf = "oldhouse-bench-" + std::to_string(::getpid()) + "-" + std::to_string(stamp) + "-" +
                             std::to_string(serial++);
    root_ = std::filesystem::temp_directory_path() / leaf;
    std::filesystem::create_directories(root_);
}

ContentRoot::~ContentRoot() {
    std::error_code ec;  // a leftover folder in /tmp is not worth a crash at exit
    std::filesystem::remove_all(root_, ec);
}

void ContentRoot::Write(const std::filesystem::path& relative, const std::string& text) const {
    const std::filesystem::path file = root_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace bench
