#pragma once
// A map from int to bool that keeps its keys in the order they were first added, so the save
// file lists the normal-challenge rewards in the order they were met.
#include <cstddef>
#include <utility>
#include <vector>

class OrderedIntBoolMap {
public:
    using Entry = std::pair<int, bool>;

    const bool* Find(int key) const {
        for (const Entry& e : entries_)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    // Replaces the value of a present key in place; a new key goes last.
    void Set(int key, bool value) {
        for (Entry& e : entries_)
            if (e.first == key) {
                e.second = value;
                return;
            }
        entries_.emplace_back(key, value);
    }
    bool Contains(int key) const { return Find(key) != nullptr; }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }
    bool operator==(const OrderedIntBoolMap&) const = default;

private:
    std::vector<Entry> entries_;
};
