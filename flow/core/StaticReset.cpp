#include "flow/core/StaticReset.h"

namespace {

struct Entry {
    const char* holder;
    void (*reset)();
};

// Built on first use, so registrations from other files' static initialisers find it ready.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

StaticReset::StaticReset(const char* holder, void (*reset)()) { Entries().push_back({holder, reset}); }

void StaticReset::RunAll() {
    for (const Entry& e : Entries()) e.reset();
}

std::vector<std::string> StaticReset::Holders() {
    std::vector<std::string> names;
    names.reserve(Entries().size());
    for (const Entry& e : Entries()) names.emplace_back(e.holder);
    return names;
}
