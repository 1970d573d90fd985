#pragma once
// A small map that remembers insertion order and keeps keys unique (label -> action tables).
// Lookups are linear: the tables it serves hold a handful of entries.
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

namespace eng {

template <class K, class V>
class OrderedMap {
public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    // Adds the entry at the end; returns false and changes nothing when the key exists.
    bool insert(K key, V value) {
        if (find(key)) return false;
        items_.emplace_back(std::move(key), std::move(value));
        return true;
    }
    // Replaces the value of an existing key in place, or appends a new entry.
    void set(K key, V value) {
        if (V* v = find(key))
            *v = std::move(value);
        else
            items_.emplace_back(std::move(key), std::move(value));
    }
    // The value of `key`, appended default-constructed when missing.
    V& operator[](const K& key) {
        if (V* v = find(key)) return *v;
        items_.emplace_back(key, V{});
        return items_.back().second;
    }
    V& at(const K& key) {
        if (V* v = find(key)) return *v;
        throw std::out_of_range("OrderedMap::at: missing key");
    }
    const V& at(const K& key) const { return const_cast<OrderedMap*>(this)->at(key); }
    V* find(const K& key) {
        for (auto& item : items_)
            if (item.first == key) return &item.second;
        return nullptr;
    }
    const V* find(const K& key) const { return const_cast<OrderedMap*>(this)->find(key); }
    bool contains(const K& key) const { return find(key) != nullptr; }
    // Removes the entry; the others keep their order. Returns whether it existed.
    bool erase(const K& key) {
        for (auto it = items_.begin(); it != items_.end(); ++it)
            if (it->first == key) {
                items_.erase(it);
                return true;
            }
        return false;
    }
    void clear() { items_.clear(); }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    std::vector<K> keys() const {
        std::vector<K> out;
        out.reserve(items_.size());
        for (const auto& item : items_)
            out.push_back(item.first);
        return out;
    }

    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

private:
    std::vector<value_type> items_;
};

} // namespace eng
