#pragma once
// The AShader library run as the shader renderer runs it: loaded from the
// build's shader folder by the renderer's own registry, called with the
// state the renderer makes for an intersection of a real render instance
// (a Cardels node of the loaded cardels library, a stand-in Arbora node),
// its parameters in records laid out by the declaration, connected to host
// maps through the renderer's calls.
#include "CMatTestSupport.h"
#include "hostapp/mray/MrayScene.h"
#include "hostapp/mray/ShaderRegistry.h"
#include "shared/host/Mtl.h"
#include <memory>
#include <vector>

class ShaderStateTest : public CardelsTest {
public:
    // What lies behind every intersection the cases shade: nothing, so the
    // background.
    static constexpr miColor kBehind{0.1f, 0.2f, 0.3f, 0};

protected:
    struct Outcome {
        miColor result;
        miBoolean answer;
    };
    void SetUp() override;
    void TearDown() override;

    // A call of a shader of the library with its parameters, in the order
    // of its declaration; a parameter may be connected to a host map.
    host::mray::ShaderCall& Shader(const char* name, std::vector<miColor> params);
    void Connect(host::mray::ShaderCall& call, int offset, Texmap* map);

    // Builds the renderer's world of the scene as it stands (after this,
    // the scene must not change until the next Prepare).
    void Prepare();
    // Runs a call for the intersection of face `face` of the node's render
    // instance by a ray of the given type along `dir`, with `start` in the
    // result.
    Outcome Shade(const host::mray::ShaderCall& call, INode* node, int face, miRay_type type, miColor start = {},
                  const Point3& dir = Point3(0, 1, 0));

private:
    std::unique_ptr<host::RenderWorld> world_;
    std::unique_ptr<host::mray::MaterialTranslation> materials_;
    std::unique_ptr<host::mray::MrayScene> scene_;
    std::vector<std::unique_ptr<host::mray::ShaderCall>> calls_;
    std::vector<ReferenceTarget*> maps_;
};
