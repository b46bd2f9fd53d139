#pragma once
// What the lint prints: one line per problem (each counted once, however many
// scenes reach it) and notes about optional names, which do not fail the run.
#include <cstdio>
#include <set>
#include <string>

namespace content_lint {

class Report {
public:
    void Problem(const std::string& line) {
        if (printed_.insert(line).second) {
            std::printf("%s\n", line.c_str());
            ++problems_;
        }
    }
    void Note(const std::string& line) {
        if (printed_.insert("note: " + line).second) std::printf("note: %s\n", line.c_str());
    }
    int problems() const { return problems_; }

private:
    std::set<std::string> printed_;
    int problems_ = 0;
};

}  // namespace content_lint
