/*
 * Runs single shader calls against a rendered scene without tracing a picture. Shader and Connect
 * build the calls, Prepare translates the current scene, and Shade makes up a ray hit on a chosen
 * face and runs a call on it. Prepare must come before Shade, and again after the scene changes.
 * The fixture owns the calls, so they outlast a new Prepare and are dropped at TearDown.
 */
#include "ShaderStateTest.h"
#include "hostapp/scene/Scene.h"
#include <algorithm>
#include <cstring>

using namespace host::mray;

void ShaderStateTest::SetUp() {
    CardelsTest::SetUp();
    if (Shaders().Folder() != CARDELS_SHADER_DIR) SetShaderFolder(CARDELS_SHADER_DIR);
    ASSERT_NE(Shaders().Find("as_texture"), nullptr);
    // A shader can be listed with its declaration and still have no function, so finding the entry
    // is not enough.
    ASSERT_NE(Shaders().Find("as_texture")->fn, nullptr) << "AShader.so was not loaded";
}

void ShaderStateTest::TearDown() {
    // The ray scene was built on references to the materials and the world, so it goes first.
    scene_.reset();
    materials_.reset();
    world_.reset();
    calls_.clear();
    CardelsTest::TearDown();
}

ShaderCall& ShaderStateTest::Shader(const char* name, std::vector<miColor> params) {
    auto call = std::make_unique<ShaderCall>();
    call->entry = Shaders().Find(name);
    // Each parameter is a colour of four floats, 16 bytes, so the two of as_texture need a 32-byte
    // record. A wrong parameter count shows up here.
    EXPECT_TRUE(call->entry && int(params.size() * sizeof(miColor)) == call->entry->decl.recordSize) << name;
    call->record.resize(params.size() * 4);
    std::memcpy(call->record.data(), params.data(), params.size() * sizeof(miColor));
    // The list holds pointers, so references handed out earlier stay valid when it grows.
    calls_.push_back(std::move(call));
    return *calls_.back();
}

void ShaderStateTest::Connect(ShaderCall& call, int offset, Texmap* map) {
    auto mapCall = std::make_unique<ShaderCall>();
    mapCall->kind = CallKind::HostMap;
    mapCall->map = map;
    // The offset is in bytes into the record: 16 connects the second colour. The raw pointer stays
    // good because calls_ takes ownership of the same object just below.
    call.connections.push_back({offset, mapCall.get()});
    calls_.push_back(std::move(mapCall));
    // The scene's reset deletes it.
    host::TrackCreated(map);
}

void ShaderStateTest::Prepare() {
    scene_.reset();
    materials_.reset();
    world_ = std::make_unique<host::RenderWorld>();
    std::string error;
    ASSERT_TRUE(world_->Build(0, false, error)) << error;
    materials_ = std::make_unique<MaterialTranslation>(Shaders(), 0);
    scene_ = std::make_unique<MrayScene>(*world_, *materials_, true);
    scene_->background = Color(kBehind.r, kBehind.g, kBehind.b);
}

ShaderStateTest::Outcome ShaderStateTest::Shade(const ShaderCall& call, INode* node, int face, miRay_type type,
                                                miColor start, const Point3& dir) {
    // The start value is also the result the shader works on: a shadow shader finds the incoming
    // light there and dims or keeps it.
    Outcome out{start, miFALSE};
    host::RenderNode* rn = nullptr;
    for (int i = 0; i < world_->NumRenderInstances(); ++i)
        if (world_->GetRenderInstance(i)->GetINode() == node)
            rn = static_cast<host::RenderNode*>(world_->GetRenderInstance(i));
    EXPECT_NE(rn, nullptr);
    if (!rn || face < 0 || size_t(face) >= rn->mesh->faces.size()) {
        ADD_FAILURE() << "no face " << face;
        return out;
    }
    // The ray meets the face at its centre, from far away.
    const Face& f = rn->mesh->faces[size_t(face)];
    Point3 centre;
    for (DWORD v : f.v) centre += rn->mesh->verts[v] * rn->objToWorld * (1.0f / 3);
    host::Surface s;
    s.found = true;
    s.node = rn;
    s.face = face;
    s.t = 1000;
    s.bary = Point3(1.0f / 3, 1.0f / 3, 1.0f / 3);
    // The face as the ray scene holds it, so that a continued ray passes it.
    const auto triangle = std::find(rn->faceOfTriangle.begin(), rn->faceOfTriangle.end(), uint32_t(face));
    // The ray scene numbers triangles on its own, and faceOfTriangle leads from those to mesh
    // faces, so the face is searched for. With {0, 2}, for example, face 2 is triangle 1.
    s.triangle = {unsigned(rn->nodeID), unsigned(triangle - rn->faceOfTriangle.begin())};
    ShadePoint sp(*scene_, s, centre - dir * s.t, dir, 0, type);
    // A ray continued from here leaves the whole object (faces of a cardel
    // meet at the very point): behind it lies the background.
    for (size_t i = 0; i < rn->faceOfTriangle.size() && !sp.passed.Full(); ++i) {
        host::Surface other = s;
        other.triangle = {unsigned(rn->nodeID), unsigned(i)};
        sp.passed.Pass(other);
    }
    out.answer = RunCall(call, &out.result, &sp.state);
    return out;
}
