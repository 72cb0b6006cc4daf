#pragma once
// The frame loop's callback dispatcher: an exception escaping a callback is logged and that
// callback is abandoned, so one faulty listener never takes the whole game down.
#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

template <typename F>
bool SafeInvoke(const char* where, F&& f) {
    try {
        std::forward<F>(f)();
        return true;
    } catch (const std::exception& e) {
        Log::Exception(std::string(where) + ": " + e.what());
    } catch (...) {
        Log::Exception(std::string(where) + ": unknown exception");
    }
    return false;
}

}  // namespace engine
