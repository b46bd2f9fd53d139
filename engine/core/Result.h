#pragma once
// What a loader hands back: the value, or the one line that says why there is
// none (which file, which object, what was expected).
//
//   Result<Clip> clip = Clip::LoadFile(path);
//   if (!clip) return Log::Error(clip.error());
//   Use(*clip);
//
// Result<void> carries no value: true on success, the error line otherwise.
#include <string>
#include <utility>
#include <variant>

namespace engine {

// The error half, so a function returning Result<T> can `return Error{line};`.
struct Error {
    std::string line;
};

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : state_(std::in_place_index<1>, std::move(error.line)) {}

    explicit operator bool() const { return state_.index() == 0; }
    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T&& operator*() && { return std::move(*this).value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    // Empty on success.
    const std::string& error() const {
        static const std::string none;
        return state_.index() == 1 ? std::get<1>(state_) : none;
    }

private:
    std::variant<T, std::string> state_;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : error_(std::move(error.line)), failed_(true) {}

    explicit operator bool() const { return !failed_; }
    const std::string& error() const { return error_; }

private:
    std::string error_;
    bool failed_ = false;
};

}  // namespace engine
