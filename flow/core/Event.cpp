#include "flow/core/Event.h"

#include <algorithm>
#include <unordered_map>

namespace event_detail {

namespace {
std::unordered_map<const void*, Channel>& Channels() {
    // Never destroyed, see ChannelOf.
    static auto* channels = new std::unordered_map<const void*, Channel>;
    return *channels;
}
}  // namespace

std::uint64_t Channel::Connect(Call call) {
    auto id = nextId_++;
    slots_.push_back(std::make_shared<Slot>(Slot{id, std::move(call)}));
    return id;
}

void Channel::Disconnect(std::uint64_t id) noexcept {
    auto it = std::find_if(slots_.begin(), slots_.end(), [id](const auto& s) { return s->id == id; });
    if (it == slots_.end()) return;
    (*it)->connected = false;
    slots_.erase(it);
}

bool Channel::Connected(std::uint64_t id) const {
    return std::any_of(slots_.begin(), slots_.end(), [id](const auto& s) { return s->id == id; });
}

void Channel::Broadcast(const void* payload) {
    if (slots_.empty()) return;
    const auto listeners = slots_;
    for (const auto& slot : listeners)
        if (slot->connected) slot->call(payload);
}

void Channel::Clear() noexcept {
    for (auto& slot : slots_) slot->connected = false;
    slots_.clear();
}

Channel& ChannelOf(const void* event) { return Channels()[event]; }

}  // namespace event_detail

void DisconnectAllEventsForTests() {
    for (auto& [event, channel] : event_detail::Channels()) channel.Clear();
}
