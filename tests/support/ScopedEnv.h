/*
 * The constructor saves the variable's present value before changing it and the destructor puts it
 * back, so nested scopes on one name must end in reverse order.
 */
#pragma once
// Sets (or, with null, unsets) an environment variable for one scope.
#include <cstdlib>
#include <optional>
#include <string>

namespace testsupport {

struct ScopedEnv {
    std::string name;
    // Empty when the variable did not exist, which differs from an existing empty value: only the
    // former is unset again at the end.
    std::optional<std::string> saved;
    ScopedEnv(std::string n, const char* value) : name(std::move(n)) {
        if (const char* old = std::getenv(name.c_str())) saved = old;
        if (value)
            ::setenv(name.c_str(), value, 1);
        else
            ::unsetenv(name.c_str());
    }
    ~ScopedEnv() {
        if (saved)
            ::setenv(name.c_str(), saved->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
};

}  // namespace testsupport
