#include "ExclusivityBuffer.h"

bool ExclusivityBuffer::reset(int size) {
    free();
    if (size <= 0) return true;
    // calloc: the zeroed pages of a large buffer come from the system
    // untouched until a card draws on them.
    words_.reset(static_cast<uint32_t*>(std::calloc(size_t(size) * size_t(size), sizeof(uint32_t))));
    if (!words_) return false;
    size_ = size;
    return true;
}
