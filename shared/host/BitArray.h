#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// A resizable array of bits. SetSize keeps the storage it already has, so a
// bit set rebuilt at every evaluation does not reallocate.
class BitArray {
public:
    BitArray() = default;
    explicit BitArray(int n) { SetSize(n); }

    int GetSize() const { return size_; }
    // New bits are clear; with save false every bit is cleared.
    void SetSize(int n, bool save = false) {
        size_ = n < 0 ? 0 : n;
        words_.resize((size_t(size_) + 63) / 64, 0);
        if (!save) ClearAll();
        else TrimTail();
    }
    bool operator[](int i) const { return (words_[i >> 6] >> (i & 63)) & 1; }
    void Set(int i) { words_[i >> 6] |= uint64_t(1) << (i & 63); }
    void Set(int i, bool v) { v ? Set(i) : Clear(i); }
    void Clear(int i) { words_[i >> 6] &= ~(uint64_t(1) << (i & 63)); }
    void ClearAll() { std::fill(words_.begin(), words_.end(), 0); }
    void SetAll() {
        std::fill(words_.begin(), words_.end(), ~uint64_t(0));
        TrimTail();
    }
    // Sets the bits [first, first + count).
    void SetRange(int first, int count) {
        int end = first + count;
        while (first < end && (first & 63)) Set(first++);
        while (first + 64 <= end) { words_[first >> 6] = ~uint64_t(0); first += 64; }
        while (first < end) Set(first++);
    }
    // Bits [pos, pos + n) as the low bits of a word, n <= 64.
    uint64_t GetBits(int pos, int n) const {
        const int w = pos >> 6, b = pos & 63;
        uint64_t v = words_[w] >> b;
        if (b + n > 64) v |= words_[w + 1] << (64 - b);
        return n == 64 ? v : v & ((uint64_t(1) << n) - 1);
    }
    // Writes the low n bits of v to [pos, pos + n), n <= 64.
    void PutBits(int pos, int n, uint64_t v) {
        const int w = pos >> 6, b = pos & 63;
        const uint64_t mask = n == 64 ? ~uint64_t(0) : (uint64_t(1) << n) - 1;
        v &= mask;
        words_[w] = (words_[w] & ~(mask << b)) | (v << b);
        if (b + n > 64) {
            const uint64_t high = mask >> (64 - b);
            words_[w + 1] = (words_[w + 1] & ~high) | (v >> (64 - b));
        }
    }
    // Copies [from, from + count) to [to, to + count), to <= from, a word at a
    // time; the ranges may overlap. Compacting a mesh moves its face
    // selection this way.
    void MoveBitsDown(int to, int from, int count) {
        for (int k = 0; k < count; k += 64) {
            const int n = count - k < 64 ? count - k : 64;
            PutBits(to + k, n, GetBits(from + k, n));
        }
    }
    int NumberSet() const {
        int n = 0;
        for (uint64_t w : words_) n += __builtin_popcountll(w);
        return n;
    }
    bool IsEmpty() const { return NumberSet() == 0; }
    bool operator==(const BitArray& o) const { return size_ == o.size_ && words_ == o.words_; }

private:
    void TrimTail() {
        if (size_ & 63) words_.back() &= (uint64_t(1) << (size_ & 63)) - 1;
    }
    int size_ = 0;
    std::vector<uint64_t> words_;
};
