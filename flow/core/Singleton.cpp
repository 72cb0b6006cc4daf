/*
 * Supplies the parts shared by all Singleton<T> types: a readable type name for the created
 * object, and a list of reset functions that ResetAll runs.
 */
#include "flow/core/Singleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace singleton_detail {

std::string FullTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    // If demangling fails, the raw type name is used instead.
    std::string raw = (status == 0 && demangled) ? demangled.get() : type.name();
    std::string name;
    name.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == ':' && i + 1 < raw.size() && raw[i + 1] == ':') {
            name += '.';
            ++i;
        } else {
            name += raw[i];
        }
    }
    return name;
}

namespace {
std::vector<void (*)()>& Resets() {
    static std::vector<void (*)()> resets;
    return resets;
}
}  // namespace

void RegisterReset(void (*reset)()) { Resets().push_back(reset); }

// The list is kept, so later calls reset the same types again; each type registers once.
void ResetAll() {
    for (auto* r : Resets()) r();
}

}  // namespace singleton_detail
