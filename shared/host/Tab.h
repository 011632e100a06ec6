#pragma once
#include <vector>

// The host's growable table.
template <typename T>
class Tab {
public:
    int Count() const { return int(items_.size()); }
    void SetCount(int n) { items_.resize(n < 0 ? 0 : n); }
    void ZeroCount() { items_.clear(); }
    // Appends n items from p; answers the index of the first.
    int Append(int n, const T* p) {
        int at = Count();
        items_.insert(items_.end(), p, p + n);
        return at;
    }
    int Append(const T& item) { items_.push_back(item); return Count() - 1; }
    // Removes n items from index start on.
    void Delete(int start, int n) { items_.erase(items_.begin() + start, items_.begin() + start + n); }
    T& operator[](int i) { return items_[i]; }
    const T& operator[](int i) const { return items_[i]; }
    T* Addr(int i) { return items_.data() + i; }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<T> items_;
};
