#pragma once
#include <cstdint>
#include <cstdlib>
#include <memory>

// The exclusivity buffer: size x size words indexed like the depth map (see
// ExclusivityTags.h for the words). Made anew and zeroed by every update
// with exclusivity on; the lookup reads it until the next update.
class ExclusivityBuffer {
public:
    // Discards the old words and allocates size x size zeroed ones. False
    // when the memory is not there; the buffer is then empty.
    bool reset(int size);
    void free() {
        words_.reset();
        size_ = 0;
    }

    uint32_t* data() { return words_.get(); }
    const uint32_t* data() const { return words_.get(); }
    int size() const { return words_ ? size_ : 0; }
    // The word at a pixel; 0 outside the map.
    uint32_t at(int column, int row) const {
        if (!words_ || column < 0 || row < 0 || column >= size_ || row >= size_) return 0;
        return words_[size_t(row) * size_t(size_) + size_t(column)];
    }

private:
    struct FreeWords {
        void operator()(uint32_t* p) const { std::free(p); }
    };
    std::unique_ptr<uint32_t[], FreeWords> words_;
    int size_ = 0;
};
