#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace Nilo {

// A small map that keeps its entries in the order they were first added; a value replaced under a
// key it already holds keeps its place. The saved records write their maps in this order, so a
// record read and written again gives the same text. Lookups walk the entries: these maps hold a
// handful of entries each.
template <class Key, class Value>
class OrderedMap {
public:
    using Entry = std::pair<Key, Value>;

    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    bool Contains(const Key& key) const { return Find(key) != nullptr; }

    Value* Find(const Key& key) { return FindIn(*this, key); }
    const Value* Find(const Key& key) const { return FindIn(*this, key); }

    // The value under the key, or the fallback.
    Value Get(const Key& key, Value fallback = Value()) const {
        const Value* value = Find(key);
        return value ? *value : fallback;
    }

    // Replaces the value where it stands, or appends a new entry.
    Value& Set(const Key& key, Value value) {
        if (Value* existing = Find(key)) return *existing = std::move(value);
        return entries_.emplace_back(key, std::move(value)).second;
    }

    // Adds the entry only when the key is new; true when it was added.
    bool TryAdd(const Key& key, Value value) {
        if (Contains(key)) return false;
        entries_.emplace_back(key, std::move(value));
        return true;
    }

    void Clear() { entries_.clear(); }

    bool operator==(const OrderedMap&) const = default;

private:
    template <class Self>
    static auto FindIn(Self& self, const Key& key) -> decltype(&self.entries_.front().second) {
        for (auto& entry : self.entries_)
            if (entry.first == key) return &entry.second;
        return nullptr;
    }

    std::vector<Entry> entries_;
};

}  // namespace Nilo
