/*
 * Holds the listener table and the parts of the bus that do not depend on an argument type. The
 * header's templates add, remove and call listeners through eventTable, while OnBroadcasting
 * decides beforehand whether an event without listeners is an error.
 */
#include "flow/core/Messenger.h"

#include <functional>

namespace MessengerInternal {

const MessengerMode DEFAULT_MODE = MessengerMode::DONT_REQUIRE_LISTENER;

std::map<std::string, Entry>& eventTable() {
    // Never destroyed: objects that outlive static destruction (pages kept across scenes) still
    // unsubscribe from their destructors at exit.
    static auto* table = new std::map<std::string, Entry>;
    return *table;
}

std::string TypeNameOf(std::type_index t) {
    if (t == typeid(int)) return "int";
    if (t == typeid(bool)) return "bool";
    if (t == typeid(double)) return "double";
    if (t == typeid(float)) return "float";
    if (t == typeid(std::string)) return "string";
    return t.name();
}

std::string Format(std::string text, const std::string& a0, const std::string& a1, const std::string& a2) {
    const std::string args[3] = {a0, a1, a2};
    for (int i = 0; i < 3; ++i) {
        std::string token = "{" + std::to_string(i) + "}";
        // The search resumes behind the inserted text, so an argument that contains its own token
        // cannot keep the loop going.
        for (size_t pos = text.find(token); pos != std::string::npos; pos = text.find(token, pos + args[i].size()))
            text.replace(pos, token.size(), args[i]);
    }
    return text;
}

void OnBroadcasting(const std::string& eventType, MessengerMode mode) {
    // Looking for the entry is enough, because removing the last listener also erases its entry.
    if (mode == MessengerMode::REQUIRE_LISTENER && !eventTable().count(eventType))
        throw BroadcastException(Format("Broadcasting message {0} but no listener found.", eventType));
}

void ResetForTests() { eventTable().clear(); }

// Does not compare argument types as RemoveListener does, so a subscription needs only the name
// and key.
void RemoveIfPresent(const std::string& eventType, const ListenerKey& key) noexcept {
    auto& table = eventTable();
    auto it = table.find(eventType);
    if (it == table.end()) return;
    auto& listeners = it->second.listeners;
    for (auto l = listeners.rbegin(); l != listeners.rend(); ++l) {
        if (l->key == key) {
            listeners.erase(std::next(l).base());
            break;
        }
    }
    if (listeners.empty()) table.erase(it);
}

}  // namespace MessengerInternal

// The same object and operation give an equal key each time, so a lambda can be removed by its
// name.
ListenerKey ListenerKey::Named(const void* object, const std::string& operation) {
    ListenerKey k;
    k.target = object;
    size_t h = std::hash<std::string>{}(operation);
    std::memcpy(k.method.data(), &h, sizeof(h));
    return k;
}
