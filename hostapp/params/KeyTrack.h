#pragma once
#include "shared/host/Interval.h"
#include <algorithm>
#include <cstdint>
#include <vector>

namespace host {
// A value over time: a constant until the first key is set, then keys
// sorted by time. Between two keys the value is interpolated (and valid for
// that instant only); before the first and after the last key it holds
// that key's value.
template <typename V>
class KeyTrack {
public:
    struct Key {
        TimeValue t;
        V v;
    };

    bool Animated() const { return !keys_.empty(); }
    const std::vector<Key>& Keys() const { return keys_; }
    std::vector<Key>& Keys() { return keys_; }
    const V& Constant() const { return constant_; }
    void SetConstant(const V& v) { constant_ = v; }

    template <class Lerp>
    V At(TimeValue t, Interval& valid, Lerp lerp) const {
        if (keys_.empty()) return constant_;
        if (t <= keys_.front().t) {
            valid &= Interval(TIME_NegInfinity, keys_.front().t);
            return keys_.front().v;
        }
        if (t >= keys_.back().t) {
            valid &= Interval(keys_.back().t, TIME_PosInfinity);
            return keys_.back().v;
        }
        auto b = std::upper_bound(keys_.begin(), keys_.end(), t, [](TimeValue x, const Key& k) { return x < k.t; });
        auto a = b - 1;
        valid &= Interval(t, t);
        if (t == a->t) return a->v;
        // Keys may lie as far apart as the whole range of ticks.
        float u = float(double(int64_t(t) - a->t) / double(int64_t(b->t) - a->t));
        return lerp(a->v, b->v, u);
    }

    // Replaces the key at t or adds one in time order.
    void SetKey(TimeValue t, const V& v) {
        auto it = std::lower_bound(keys_.begin(), keys_.end(), t, [](const Key& k, TimeValue x) { return k.t < x; });
        if (it != keys_.end() && it->t == t) it->v = v;
        else keys_.insert(it, Key{t, v});
    }

    // A change at t: a key when animating or already keyed (the first key
    // away from time 0 also keys the old value at 0), else the constant.
    void Set(TimeValue t, const V& v, bool animate) {
        if (animate || Animated()) {
            if (keys_.empty() && t != 0) SetKey(0, constant_);
            SetKey(t, v);
        } else {
            constant_ = v;
        }
    }

    void ClearKeys() { keys_.clear(); }
    void Sort() {
        std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.t < b.t; });
    }

private:
    V constant_{};
    std::vector<Key> keys_;
};
}  // namespace host
