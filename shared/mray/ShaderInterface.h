/* The shader interface of the stand-in host's ray renderer ("mental ray"):
 * what a shader library and the renderer agree on. Plain C, so that a
 * shader library may be written in C or C++.
 *
 * A shader is a C function of its library, found by the name its
 * declaration (.mi file) gives it:
 *
 *     miBoolean NAME(miColor* result, miState* state, struct NAME_params* params);
 *     int NAME_version(void);   // answers the version its declaration states
 *
 * `params` points to the shader's parameter record: its parameters in the
 * order of the declaration, each at the next offset its type's alignment
 * allows (see miPARAM_SIZE_*). A parameter may be connected to another
 * shader (or to a host map); read every parameter through mi_eval (or one
 * of its typed forms), which answers the connected shader's result then and
 * the value in the record otherwise.
 *
 * The library does not link against the renderer. When the renderer loads
 * it, it calls the library's miSetModuleHandle with the handle of its own
 * module; the library looks the mi_* functions below up by name on that
 * handle (dlsym) before it calls them.
 *
 * Shaders run on several rendering threads at once. The state, its
 * intersection and the results of mi_eval belong to one call; the scene,
 * the parameter records and the renderer's database do not change while a
 * render runs. */
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

typedef int miBoolean;
#define miFALSE 0
#define miTRUE 1

typedef int miInteger;
typedef unsigned int miUint;
typedef float miScalar;

/* An entry of the renderer's database for the running render (a render
 * instance, the user data attached to one, a shader); 0 is none. */
typedef unsigned int miTag;
#define miNULLTAG 0u

/* A colour: red, green, blue and alpha; 1.0 is full intensity. */
typedef struct miColor {
    miScalar r, g, b, a;
} miColor;

typedef struct miVector {
    miScalar x, y, z;
} miVector;

/* Sizes of the parameter types in a parameter record; each is aligned to 4
 * bytes. An array parameter holds the index of its first element and its
 * count. */
#define miPARAM_SIZE_BOOLEAN 4
#define miPARAM_SIZE_INTEGER 4
#define miPARAM_SIZE_SCALAR 4
#define miPARAM_SIZE_VECTOR 12
#define miPARAM_SIZE_COLOR 16
#define miPARAM_SIZE_SHADER 4
#define miPARAM_SIZE_ARRAY 8

/* The kind of ray that reached a shader. */
typedef enum miRay_type {
    miRAY_EYE = 0,         /* from the camera */
    miRAY_TRANSPARENT = 1, /* continued behind a surface (mi_trace_continue) */
    miRAY_LIGHT = 4,       /* from a light towards a surface */
    miRAY_SHADOW = 5,      /* from a surface towards a light, through the shadow casters */
    miRAY_DISPLACE = 16    /* displacement of a surface: no ray at all */
} miRay_type;

/* The shader being run, as parameter evaluation needs it: its parameter
 * record, how many of its parameters are connected to shaders, and which:
 * bit i of `connected` is set when the parameter at byte 4 * i of the
 * record is connected (i < 64; a parameter further on is always asked of
 * the renderer). mi_eval answers a parameter that is not connected from
 * the record without asking the renderer. */
typedef struct miShaderCall {
    void* params;
    miInteger connections;
    unsigned long long connected;
    void* renderer; /* the renderer's own bookkeeping; shaders leave it alone */
} miShaderCall;

/* What a shader is told of the sample it shades. Every vector is in world
 * space. */
typedef struct miState {
    miRay_type type;           /* the ray that reached the shader */
    miTag instance;            /* the render instance hit */
    miVector org;              /* the ray's origin */
    miVector dir;              /* the ray's direction, unit length */
    double dist;               /* from org to the intersection */
    miVector point;            /* the intersection */
    miVector normal;           /* the shading normal, turned towards the ray's origin */
    miVector normal_geom;      /* the geometric normal, turned likewise */
    miScalar bary[3];          /* weights of the corners of the triangle hit */
    miShaderCall* shader;      /* the shader being run (parameter connections) */
    unsigned long long render; /* the running render's number, as miQ_RENDER_NUMBER answers it */
    void* renderer;            /* the renderer's own data for this sample; shaders leave it alone */
} miState;

/* Queries of mi_query. */
typedef enum miQ_type {
    /* tag: a render instance; result: miTag, the user data the host
     * attached to it (miNULLTAG when none). */
    miQ_INST_USER_DATA = 102,
    /* tag: a user data; result: void*, its parameter bytes. */
    miQ_DATA_PARAM_BYTES = 105,
    /* state: the sample; result: miInteger, the index of the primitive hit
     * within its object (the face of the host's mesh). */
    miQ_PRIMITIVE_INDEX = 159,
    /* state: any (or none, from a rendering thread); result: unsigned long
     * long, the number of the running render: never 0, and different for
     * every render the renderer runs. What a shader learns of the database
     * and the scene (an instance's user data, the host's node and object)
     * holds while the number stays the same, so a shader may keep it
     * between calls of one render under that number. */
    miQ_RENDER_NUMBER = 1000
} miQ_type;

/* --- Exported by the renderer, looked up by name. */

/* Answers what `query` asks of the state or of the tag into *result.
 * miFALSE (and *result untouched) for an unknown query, a tag that does
 * not name what the query needs, or a query on the state without one. */
miBoolean mi_query(miQ_type query, miState* state, miTag tag, void* result);

/* The value of the parameter at `param` (a pointer into the running
 * shader's parameter record): when the parameter is connected, the result
 * of the connected shader, run for this sample (valid until the running
 * shader returns); otherwise `param` itself. */
void* mi_phen_eval(miState* state, void* param);

/* The colour seen behind the current intersection, along the same ray. For
 * a shadow ray the light passes on unchanged: the renderer runs the shadow
 * shaders of what lies behind by itself. miFALSE when nothing more can be
 * traced (too many surfaces in a row); *result is then black. */
miBoolean mi_trace_continue(miColor* result, miState* state);

/* --- Parameter evaluation, through the state in scope (`state`). */
/* The value of the parameter at `p`: from the record unless the parameter
 * is connected (each argument read once). */
static inline void* mi_eval_param(miState* state, void* p) {
    const miShaderCall* call = state->shader;
    if (call && call->connections) {
        /* A pointer before the record wraps around to a large word: asked. */
        const unsigned long word = (unsigned long)((const char*)p - (const char*)call->params) / 4u;
        if (word >= 64u || ((call->connected >> word) & 1u)) return mi_phen_eval(state, p);
    }
    return p;
}
#define mi_eval(state, p) mi_eval_param((state), (void*)(p))
#define mi_eval_boolean(p) ((miBoolean*)mi_eval(state, (p)))
#define mi_eval_integer(p) ((miInteger*)mi_eval(state, (p)))
#define mi_eval_scalar(p) ((miScalar*)mi_eval(state, (p)))
#define mi_eval_vector(p) ((miVector*)mi_eval(state, (p)))
#define mi_eval_color(p) ((miColor*)mi_eval(state, (p)))

/* --- What a shader library exports besides its shaders. */

/* Called once when the renderer loads the library, with the renderer's
 * module handle (the handle dlopen gives for the renderer's library). */
typedef void (*miSetModuleHandleFn)(void* handle);
typedef miBoolean (*miShaderFn)(miColor* result, miState* state, void* params);
typedef int (*miVersionFn)(void);

#ifdef __cplusplus
}
#endif
