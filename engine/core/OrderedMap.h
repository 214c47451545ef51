#pragma once
#include <cstddef>
#include <map>
#include <utility>
#include <vector>

namespace islet {

// A map that iterates in insertion order (tables, material maps, listener tables all rely on
// it). Lookups go through an index; erase keeps the order of the rest.
template <class K, class V>
class OrderedMap {
 public:
  using value_type = std::pair<K, V>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  iterator begin() { return items_.begin(); }
  iterator end() { return items_.end(); }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }
  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  void clear() {
    items_.clear();
    index_.clear();
  }

  bool Contains(const K& k) const { return index_.count(k) != 0; }
  // Null when absent.
  V* Find(const K& k) {
    auto it = index_.find(k);
    return it == index_.end() ? nullptr : &items_[it->second].second;
  }
  const V* Find(const K& k) const {
    auto it = index_.find(k);
    return it == index_.end() ? nullptr : &items_[it->second].second;
  }
  // Inserts a default value at the end when absent.
  V& operator[](const K& k) {
    auto it = index_.find(k);
    if (it != index_.end()) return items_[it->second].second;
    index_.emplace(k, items_.size());
    items_.emplace_back(k, V{});
    return items_.back().second;
  }
  // Inserts at the end when absent; returns false (and keeps the old value) when present.
  bool Insert(const K& k, V v) {
    if (Contains(k)) return false;
    index_.emplace(k, items_.size());
    items_.emplace_back(k, std::move(v));
    return true;
  }
  bool Erase(const K& k) {
    auto it = index_.find(k);
    if (it == index_.end()) return false;
    size_t pos = it->second;
    items_.erase(items_.begin() + static_cast<long>(pos));
    index_.erase(it);
    for (auto& [key, i] : index_)
      if (i > pos) --i;
    return true;
  }
  const V& At(const K& k) const { return items_[index_.at(k)].second; }

 private:
  std::vector<value_type> items_;
  std::map<K, size_t> index_;
};

}  // namespace islet
