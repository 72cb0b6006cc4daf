/*
 * Turns a C++ type into a readable dotted name, and keeps a process-wide list of reset functions
 * that ResetAll runs in registration order.
 */
#include "flow/Singleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace singleton_detail {

std::string FullTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so it must be released with free, not
    // delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
    // "a::b::C" becomes "a.b.C".
    for (size_t pos = name.find("::"); pos != std::string::npos; pos = name.find("::", pos + 1))
        name.replace(pos, 2, ".");
    return name;
}

namespace {
// A function-local static exists from its first use, so registering during another file's static
// initialisation works.
std::vector<void (*)()>& Resets() {
    static std::vector<void (*)()> resets;
    return resets;
}
}  // namespace

void RegisterReset(void (*reset)()) { Resets().push_back(reset); }

// The list is kept, so ResetAll can run again; a reset must not register another one while this
// loop iterates.
void ResetAll() {
    for (auto* r : Resets()) r();
}

}  // namespace singleton_detail
