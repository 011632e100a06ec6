// How AShader binds the renderer's functions: by name, on the module
// handle the renderer gave it, when first called; what it writes when it
// has no handle or a name is not found; and that a new handle forgets what
// was bound.
#include "ShaderStateTest.h"
#include <dlfcn.h>

namespace {
using SetHandle = void (*)(void*);

class AShaderBinding : public ShaderStateTest {
protected:
    void SetUp() override {
        ShaderStateTest::SetUp();
        lib_ = dlopen(CARDELS_SHADER_DIR "/shaders/AShader.so", RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(lib_, nullptr);
        setHandle_ = reinterpret_cast<SetHandle>(dlsym(lib_, "miSetModuleHandle"));
        ASSERT_NE(setHandle_, nullptr);
    }
    void TearDown() override {
        // The renderer's own handle back, as it gave it when it loaded the library.
        setHandle_(host::mray::RendererModuleHandle());
        dlclose(lib_);
        ShaderStateTest::TearDown();
    }
    // as_texture on a plane face with the handle given; the stderr it wrote.
    std::string TextureWith(void* handle, Outcome& out) {
        INode* n = NewNode();
        AddAt(ObjectOf(n), {0});
        Prepare();
        setHandle_(handle);
        const miColor before{0.25f, 0.5f, 0.75f, 1};
        ::testing::internal::CaptureStderr();
        out = Shade(Shader("as_texture", {{1, 1, 1, 1}, {1, 1, 1, 1}}), n, 0, miRAY_EYE, before);
        return ::testing::internal::GetCapturedStderr();
    }
    void* lib_ = nullptr;
    SetHandle setHandle_ = nullptr;
};

TEST_F(AShaderBinding, NoHandle) {
    Outcome out;
    const std::string log = TextureWith(nullptr, out);
    EXPECT_EQ(log, "DYNLOAD: dl_handle null\ndlsym failed on \"mi_query\" (handle: 00000000 error: 6)\n");
    // Nothing could be asked: the result stays as it was, and the shader answers true.
    EXPECT_EQ(out.answer, miTRUE);
    EXPECT_EQ(out.result.b, 0.75f);
}

TEST_F(AShaderBinding, AHandleWithoutTheRenderersFunctions) {
    void* libc = dlopen("libc.so.6", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(libc, nullptr);
    char handle[16];
    std::snprintf(handle, sizeof handle, "%08x", unsigned(reinterpret_cast<uintptr_t>(libc)));
    Outcome out;
    const std::string log = TextureWith(libc, out);
    EXPECT_EQ(log, std::string("dlsym failed on \"mi_query\" (handle: ") + handle + " error: 127)\n");
    EXPECT_EQ(out.answer, miTRUE);
    EXPECT_EQ(out.result.b, 0.75f);
    dlclose(libc);
}

// Bound on first use and kept; a new handle empties the table, so the next
// call binds again (through the new handle).
TEST_F(AShaderBinding, ANewHandleForgetsWhatWasBound) {
    Outcome out;
    EXPECT_EQ(TextureWith(host::mray::RendererModuleHandle(), out), "");
    EXPECT_EQ(out.result.r, 1.0f);  // the texture: the renderer answered
    void* libc = dlopen("libc.so.6", RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(TextureWith(libc, out), "");
    dlclose(libc);
}
}  // namespace
