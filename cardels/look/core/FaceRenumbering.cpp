#include "FaceRenumbering.h"
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// A face is five 32-bit words: three vertex indices, the smoothing groups,
// the flags. Runs of faces are handled as runs of words, four to a vector;
// the kind of word in each lane comes round every five vectors.
static_assert(sizeof(Face) == 5 * sizeof(DWORD));

namespace {

bool isIndexWord(int64_t w) { return w % 5 < 3; }
bool isFlagsWord(int64_t w) { return w % 5 == 4; }

}  // namespace

bool facesWithinBlocks(const Face* faces, int64_t blocks, int64_t perBlock, DWORD lo, DWORD size) {
    if (size == 0) return blocks == 0 || perBlock == 0;
    const int64_t words = perBlock * 5;
    DWORD outside = 0;
#if defined(__SSE2__)
    // An unsigned x - lo >= size, as a signed comparison with the top bits flipped.
    const __m128i flip = _mm_set1_epi32(int32_t(0x80000000u));
    const __m128i last = _mm_set1_epi32(int32_t((size - 1) ^ 0x80000000u));
    __m128i index[5];
    for (int p = 0; p < 5; ++p)
        index[p] = _mm_setr_epi32(isIndexWord(4 * p) ? -1 : 0, isIndexWord(4 * p + 1) ? -1 : 0,
                                  isIndexWord(4 * p + 2) ? -1 : 0, isIndexWord(4 * p + 3) ? -1 : 0);
    __m128i bad = _mm_setzero_si128();
#endif
    for (int64_t b = 0; b < blocks; ++b, lo += size) {
        const DWORD* w = reinterpret_cast<const DWORD*>(faces + b * perBlock);
        int64_t k = 0;
#if defined(__SSE2__)
        const __m128i vlo = _mm_set1_epi32(int32_t(lo));
        for (int p = 0; k + 4 <= words; k += 4, p = p == 4 ? 0 : p + 1) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(w + k));
            const __m128i t = _mm_xor_si128(_mm_sub_epi32(x, vlo), flip);
            bad = _mm_or_si128(bad, _mm_and_si128(_mm_cmpgt_epi32(t, last), index[p]));
        }
#endif
        for (; k < words; ++k) outside |= DWORD(isIndexWord(k) && w[k] - lo >= size);
    }
#if defined(__SSE2__)
    outside |= DWORD(_mm_movemask_epi8(bad));
#endif
    return !outside;
}

void renumberFaces(const Face* src, Face* dst, int64_t count, DWORD dv, DWORD keepFlags) {
    const DWORD* s = reinterpret_cast<const DWORD*>(src);
    DWORD* d = reinterpret_cast<DWORD*>(dst);
    const int64_t words = count * 5;
    int64_t k = 0;
#if defined(__SSE2__)
    __m128i sub[5], mask[5];
    for (int p = 0; p < 5; ++p) {
        DWORD sv[4], mv[4];
        for (int q = 0; q < 4; ++q) {
            sv[q] = isIndexWord(4 * p + q) ? dv : 0;
            mv[q] = isFlagsWord(4 * p + q) ? keepFlags : ~DWORD(0);
        }
        sub[p] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sv));
        mask[p] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mv));
    }
    // Each vector is loaded before it is stored: with dst below src a store
    // never reaches words still to be loaded.
    for (int p = 0; k + 4 <= words; k += 4, p = p == 4 ? 0 : p + 1) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + k));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + k), _mm_and_si128(_mm_sub_epi32(x, sub[p]), mask[p]));
    }
#endif
    for (; k < words; ++k) d[k] = isIndexWord(k) ? s[k] - dv : isFlagsWord(k) ? s[k] & keepFlags : s[k];
}
