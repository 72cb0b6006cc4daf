#pragma once
// What every loader of files and messages hands back: the value, or the reason it could not be
// had (one problem per line, naming where). Reads like an optional, so a caller that only cares
// whether it worked writes `if (auto x = Load(...))`.
#include <optional>
#include <string>
#include <utility>

namespace engine {

template <typename T>
struct Loaded {
    std::optional<T> value;  // set only when loading succeeded
    std::string error;       // why it failed

    static Loaded Ok(T v) { return Loaded{std::move(v), {}}; }
    static Loaded Fail(std::string why) { return Loaded{std::nullopt, std::move(why)}; }

    bool ok() const { return value.has_value(); }
    explicit operator bool() const { return ok(); }
    T& operator*() { return *value; }
    const T& operator*() const { return *value; }
    T* operator->() { return &*value; }
    const T* operator->() const { return &*value; }
    // The first line of the reason, for one-line messages.
    std::string firstError() const { return error.substr(0, error.find('\n')); }
};

}  // namespace engine
