#pragma once
#include "shared/host/Point3.h"
#include <cstdint>
#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

// Points of a cardel block moved through one turn, four at a time where the
// processor has 128-bit vectors and one by one for the rest. Both ways do the
// same operations in the same order, so they give the same results. `out`
// is `in` itself or lies apart from it.
//
// A turn's 12 numbers m[0..11] map (x, y, z) to
//   (x*m0 + y*m3 + z*m6 + m9, x*m1 + y*m4 + z*m7 + m10, x*m2 + y*m5 + z*m8 + m11);
// a flat turn's 8 numbers v[0..7] give the first two of those as
//   (x*v0 + y*v2 + z*v4 + v6, x*v1 + y*v3 + z*v5 + v7).
namespace point_sweeps {

inline float turnX(const float* m, float x, float y, float z) { return x * m[0] + y * m[3] + z * m[6] + m[9]; }
inline float turnY(const float* m, float x, float y, float z) { return x * m[1] + y * m[4] + z * m[7] + m[10]; }
inline float turnZ(const float* m, float x, float y, float z) { return x * m[2] + y * m[5] + z * m[8] + m[11]; }
inline float flatX(const float* v, float x, float y, float z) { return x * v[0] + y * v[2] + z * v[4] + v[6]; }
inline float flatY(const float* v, float x, float y, float z) { return x * v[1] + y * v[3] + z * v[5] + v[7]; }

#if defined(__SSE2__)
struct Four {
    __m128 x, y, z;
};

// Points p[0..3] as their x, y and z.
inline Four load4(const Point3* p) {
    const float* f = &p->x;
    const __m128 a = _mm_loadu_ps(f), b = _mm_loadu_ps(f + 4), c = _mm_loadu_ps(f + 8);
    const __m128 t = _mm_shuffle_ps(b, c, _MM_SHUFFLE(0, 1, 0, 2));
    Four r;
    r.x = _mm_shuffle_ps(a, t, _MM_SHUFFLE(2, 0, 3, 0));
    r.y = _mm_shuffle_ps(_mm_shuffle_ps(a, b, _MM_SHUFFLE(0, 0, 1, 1)), _mm_shuffle_ps(b, c, _MM_SHUFFLE(2, 2, 3, 3)),
                         _MM_SHUFFLE(2, 0, 2, 0));
    r.z = _mm_shuffle_ps(_mm_shuffle_ps(a, b, _MM_SHUFFLE(1, 1, 2, 2)), _mm_shuffle_ps(c, c, _MM_SHUFFLE(3, 3, 0, 0)),
                         _MM_SHUFFLE(2, 0, 2, 0));
    return r;
}

// x, y and z back into points p[0..3].
inline void store4(Point3* p, const Four& v) {
    float* f = &p->x;
    const __m128 a = _mm_shuffle_ps(_mm_shuffle_ps(v.x, v.y, 0), _mm_shuffle_ps(v.z, v.x, _MM_SHUFFLE(1, 1, 0, 0)),
                                    _MM_SHUFFLE(2, 0, 2, 0));
    const __m128 b = _mm_shuffle_ps(_mm_shuffle_ps(v.y, v.z, _MM_SHUFFLE(1, 1, 1, 1)),
                                    _mm_shuffle_ps(v.x, v.y, _MM_SHUFFLE(2, 2, 2, 2)), _MM_SHUFFLE(2, 0, 2, 0));
    const __m128 c = _mm_shuffle_ps(_mm_shuffle_ps(v.z, v.x, _MM_SHUFFLE(3, 3, 2, 2)),
                                    _mm_shuffle_ps(v.y, v.z, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(2, 0, 2, 0));
    _mm_storeu_ps(f, a);
    _mm_storeu_ps(f + 4, b);
    _mm_storeu_ps(f + 8, c);
}

// a*m0 + b*m1 + c*m2 + m3, in that order.
inline __m128 sum4(__m128 a, __m128 b, __m128 c, float m0, float m1, float m2, float m3) {
    return _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(a, _mm_set1_ps(m0)), _mm_mul_ps(b, _mm_set1_ps(m1))),
                                 _mm_mul_ps(c, _mm_set1_ps(m2))),
                      _mm_set1_ps(m3));
}
#endif

}  // namespace point_sweeps

// out[k] = in[k] turned by m, k < n.
inline void turnPoints(const Point3* in, Point3* out, int64_t n, const float* m) {
    using namespace point_sweeps;
    int64_t k = 0;
#if defined(__SSE2__)
    for (; k + 4 <= n; k += 4) {
        const Four p = load4(in + k);
        store4(out + k, {sum4(p.x, p.y, p.z, m[0], m[3], m[6], m[9]), sum4(p.x, p.y, p.z, m[1], m[4], m[7], m[10]),
                         sum4(p.x, p.y, p.z, m[2], m[5], m[8], m[11])});
    }
#endif
    for (; k < n; ++k) {
        const float x = in[k].x, y = in[k].y, z = in[k].z;
        out[k].x = turnX(m, x, y, z);
        out[k].y = turnY(m, x, y, z);
        out[k].z = turnZ(m, x, y, z);
    }
}

// out[k] takes x and y from in[k] turned flat by v, and z from under[k]:
// turned by m when m is given, else as it is.
inline void turnPointsFlat(const Point3* in, Point3* out, int64_t n, const float* v, const Point3* under,
                           const float* m) {
    using namespace point_sweeps;
    int64_t k = 0;
#if defined(__SSE2__)
    for (; k + 4 <= n; k += 4) {
        const Four p = load4(in + k), u = load4(under + k);
        store4(out + k, {sum4(p.x, p.y, p.z, v[0], v[2], v[4], v[6]), sum4(p.x, p.y, p.z, v[1], v[3], v[5], v[7]),
                         m ? sum4(u.x, u.y, u.z, m[2], m[5], m[8], m[11]) : u.z});
    }
#endif
    for (; k < n; ++k) {
        const float x = in[k].x, y = in[k].y, z = in[k].z;
        const float ux = under[k].x, uy = under[k].y, uz = under[k].z;
        out[k].x = flatX(v, x, y, z);
        out[k].y = flatY(v, x, y, z);
        out[k].z = m ? turnZ(m, ux, uy, uz) : uz;
    }
}

// out[k] takes x and y from in[k] turned flat by v, and the height z0.
inline void turnPointsFlatAt(const Point3* in, Point3* out, int64_t n, const float* v, float z0) {
    using namespace point_sweeps;
    int64_t k = 0;
#if defined(__SSE2__)
    for (; k + 4 <= n; k += 4) {
        const Four p = load4(in + k);
        store4(out + k, {sum4(p.x, p.y, p.z, v[0], v[2], v[4], v[6]), sum4(p.x, p.y, p.z, v[1], v[3], v[5], v[7]),
                         _mm_set1_ps(z0)});
    }
#endif
    for (; k < n; ++k) {
        const float x = in[k].x, y = in[k].y, z = in[k].z;
        out[k].x = flatX(v, x, y, z);
        out[k].y = flatY(v, x, y, z);
        out[k].z = z0;
    }
}
