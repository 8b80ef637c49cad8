#pragma once
// A map from text keys that enumerates its pairs in insertion order (an overwrite keeps the position),
// with hashed lookups. The model's maps and the delivery store both need that order: it decides the
// order of log lines and of the JSON text written to the store.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Common::Model {

template <class V, class K = std::string>
class OrderedMap {
public:
    using value_type = std::pair<K, V>;
    using const_iterator = typename std::vector<value_type>::const_iterator;
    using iterator = typename std::vector<value_type>::iterator;

    bool Contains(const K& key) const { return index.find(key) != index.end(); }
    const V* Find(const K& key) const {
        auto it = index.find(key);
        return it == index.end() ? nullptr : &entries[it->second].second;
    }
    V* Find(const K& key) {
        auto it = index.find(key);
        return it == index.end() ? nullptr : &entries[it->second].second;
    }
    // Inserts or overwrites; returns the stored value.
    V& Set(const K& key, V value) {
        auto it = index.find(key);
        if (it != index.end()) return entries[it->second].second = std::move(value);
        index.emplace(key, entries.size());
        entries.emplace_back(key, std::move(value));
        return entries.back().second;
    }
    // The value under key, default-constructed and appended when absent.
    V& operator[](const K& key) {
        if (V* v = Find(key)) return *v;
        return Set(key, V{});
    }
    bool Erase(const K& key) {
        auto it = index.find(key);
        if (it == index.end()) return false;
        const std::size_t at = it->second;
        index.erase(it);
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(at));
        for (std::size_t i = at; i < entries.size(); ++i) index[entries[i].first] = i;
        return true;
    }
    void Clear() {
        entries.clear();
        index.clear();
    }
    std::size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    const_iterator begin() const { return entries.begin(); }
    const_iterator end() const { return entries.end(); }
    iterator begin() { return entries.begin(); }
    iterator end() { return entries.end(); }

    friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a.entries == b.entries; }

private:
    std::vector<value_type> entries;
    std::unordered_map<K, std::size_t> index;
};

}  // namespace Common::Model
