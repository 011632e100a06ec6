/*
 * Turns scene materials into graphs of ShaderCall nodes for the surface and shadow of each
 * material. ForMaterial caches the result per material and Translate builds it, using the
 * material's own phenomenon where it offers one and host calls for what that leaves open. CallOf
 * and LibraryCall follow shader connections recursively, sharing nodes through made_, so an object
 * used in several places is translated once per use it is cached under. Everything is evaluated at
 * the one time given to the constructor, and problems are reported without stopping the
 * translation.
 */
#include "MaterialTranslation.h"
#include "MrShaderMap.h"
#include "hostapp/render/DefaultMaterial.h"
#include "hostapp/runtime/CoreInterface.h"
#include "hostapp/runtime/Registry.h"
#include "hostapp/scene/Scene.h"
#include "shared/ClassIds.h"
#include "shared/host/Mtl.h"
#include "shared/host/ParamBlock2.h"
#include <algorithm>
#include <cstring>

namespace host::mray {
namespace {
std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// A parameter of a block by internal name, or -1.
ParamID FindParam(IParamBlock2* pb, const std::string& name) {
    // A null block ends the loop at once and gives -1, which TargetOf and WriteValue both accept
    // as "no such parameter".
    for (int i = 0; pb && i < pb->NumParams(); ++i) {
        const ParamID id = pb->IndextoID(i);
        if (name == pb->GetParamDef(id).int_name) return id;
    }
    return -1;
}

ReferenceTarget* TargetOf(IParamBlock2* pb, ParamID id, TimeValue t) {
    if (id < 0) return nullptr;
    ReferenceTarget* target = nullptr;
    Interval ignored = FOREVER;
    pb->GetValue(id, t, target, ignored);
    return target;
}

// Writes a parameter's value into the record: the block's value when it has
// one, else the declaration's default. A colour keeps the alpha of its
// default, since the block's colours have none.
void WriteValue(std::vector<uint32_t>& record, const MiParam& p, IParamBlock2* pb, ParamID id, TimeValue t) {
    float v[4] = {p.def[0], p.def[1], p.def[2], p.def[3]};
    // Booleans and integers travel in `i` and the other types in `v`; both start from the default,
    // which stays when the block supplies nothing.
    int i = int(p.def[0]);
    if (pb && id >= 0) {
        Interval ignored = FOREVER;
        switch (p.type) {
        case MiType::Boolean:
        case MiType::Integer: pb->GetValue(id, t, i, ignored); break;
        case MiType::Scalar: pb->GetValue(id, t, v[0], ignored); break;
        case MiType::Vector:
        case MiType::Color: {
            Point3 q;
            if (pb->GetValue(id, t, q, ignored)) v[0] = q.x, v[1] = q.y, v[2] = q.z;
            break;
        }
        default: break;
        }
    }
    // The offset counts bytes, while the record is a vector of 32-bit words, hence the cast before
    // adding.
    auto* at = reinterpret_cast<unsigned char*>(record.data()) + p.offset;
    if (p.type == MiType::Boolean || p.type == MiType::Integer) std::memcpy(at, &i, 4);
    else std::memcpy(at, v, size_t(p.size));
}
}  // namespace

MaterialTranslation::MaterialTranslation(const ShaderRegistry& shaders, TimeValue t) : shaders_(shaders), t_(t) {}

MaterialTranslation::~MaterialTranslation() {
    // The stored pointers do not keep the material alive, so its serial, noted in Translate, is
    // checked before the translation is called.
    for (const Translated& m : translated_)
        if (IsAlive(m.mtl, m.serial)) m.translation->ReleaseMRShader();
}

imrShader* MaterialTranslation::CreateShader(const TCHAR* declarationName, const TCHAR* nameSuffix) {
    const std::string name = declarationName ? declarationName : "";
    std::shared_ptr<const ShaderEntry> e = shaders_.Find(name);
    if (!e) {
        Problem("a shader of the declaration " + Quote(name) + " was asked for; no declaration has that name");
        return nullptr;
    }
    auto* shader = new MrShaderMap(std::move(e), name + (nameSuffix ? nameSuffix : ""));
    // Deleted with the next reset should nothing take it up.
    TrackCreated(shader);
    return shader;
}

const MaterialPhenomena& MaterialTranslation::ForMaterial(Mtl* m) {
    // A null material shares the cache entry of the default material.
    if (!m) m = DefaultMaterial();
    if (auto it = materials_.find(m); it != materials_.end()) return it->second;
    MaterialPhenomena p;
    if (m->ClassID() == MULTI_MATERIAL_CLASS_ID && m->NumSubMtls() > 0) {
        // A null sub-material still takes up a slot, so slot numbers stay equal to sub-material
        // numbers. A multi-material inside a slot is not expanded; it is translated as a single
        // material.
        for (int i = 0; i < m->NumSubMtls(); ++i) p.slots.push_back(Translate(m->GetSubMtl(i)));
    } else {
        p.single = Translate(m);
    }
    return materials_.emplace(m, std::move(p)).first->second;
}

Phenomenon MaterialTranslation::Translate(Mtl* m) {
    Phenomenon p;
    if (!m) return p;
    if (imrMaterialPhenomenonTranslation* tr = GetMtlPhenomenonTranslation(m)) {
        // Recorded before GetMRShader is called, so the destructor calls ReleaseMRShader even when
        // no shader came back.
        translated_.push_back({m, m->HostSerial(), tr});
        if (imrShader* phen = tr->GetMRShader(*this)) {
            Interval valid = FOREVER;
            // Must come before the block is read below, as this is where the material fills in the
            // phenomenon's parameters.
            tr->TranslateParameters(*this, phen, t_, valid);
            IParamBlock2* pb = phen->GetParametersParamBlock();
            const std::string name = phen->GetName();
            p.surface = CallOf(TargetOf(pb, FindParam(pb, "surface"), t_), MiType::Color, name + ".surface");
            p.shadow = CallOf(TargetOf(pb, FindParam(pb, "shadow"), t_), MiType::Color, name + ".shadow");
        }
    }
    // Surface and shadow fall back separately: a phenomenon with only a surface connected keeps it
    // and gets the host's shadow.
    if (!p.surface) p.surface = HostCall(CallKind::HostSurface, m);
    if (!p.shadow) p.shadow = HostCall(CallKind::HostShadow, m);
    return p;
}

const ShaderCall* MaterialTranslation::HostCall(CallKind kind, Mtl* m) {
    const ShaderCall*& made = made_[{m, int(kind)}];
    if (!made) {
        // made_ and the connections keep the addresses of these elements, so calls_ has to be a
        // container that does not move them as it grows.
        ShaderCall& c = calls_.emplace_back();
        c.kind = kind;
        c.mtl = m;
        made = &c;
    }
    return made;
}

const ShaderCall* MaterialTranslation::CallOf(ReferenceTarget* target, MiType want, const std::string& user) {
    if (!target) return nullptr;
    // Asked first, so an object with a shader interface is run as a shader even if it is also a
    // map.
    if (imrShader* s = GetMRShaderInterface(target)) return LibraryCall(*s, want, user);
    if (target->SuperClassID() != TEXMAP_CLASS_ID) {
        Problem(user + ": what is connected is neither a shader nor a map; left unconnected");
        return nullptr;
    }
    if (want != MiType::Color && want != MiType::Scalar) {
        Problem(user + ": a map drives only colour and scalar parameters, not a " + miTypeName(want) +
                "; left unconnected");
        return nullptr;
    }
    // The wanted type is part of the key: a map feeding both a colour and a scalar gets two calls,
    // each with its own result type.
    const ShaderCall*& made = made_[{target, 100 + int(want)}];
    if (!made) {
        auto* map = static_cast<Texmap*>(target);
        Interval valid = FOREVER;
        // Runs when the call is first made, bringing the map to the translation's time; later uses
        // under the same key skip it.
        map->Update(t_, valid);
        ShaderCall& c = calls_.emplace_back();
        c.kind = CallKind::HostMap;
        c.map = map;
        c.result = want;
        made = &c;
    }
    return made;
}

const ShaderCall* MaterialTranslation::LibraryCall(imrShader& shader, MiType want, const std::string& user) {
    ReferenceTarget* object = &shader.GetReferenceTarget();
    const std::string decl = shader.GetDeclarationName();
    // An entry holding null marks a shader already found unable to run, which then yields null
    // without being looked up again.
    auto known = made_.find({object, 0});
    const ShaderCall* call = known == made_.end() ? nullptr : known->second;
    if (known == made_.end()) {
        std::shared_ptr<const ShaderEntry> e = shaders_.Find(decl);
        if (!e || !e->fn) {
            made_[{object, 0}] = nullptr;
            Problem("the shader " + Quote(shader.GetName()) + " cannot run: " +
                    (!e                   ? "no declaration " + Quote(decl) + " is known"
                     : e->decl.phenomenon ? Quote(decl) + " is a phenomenon"
                                          : "no library defines " + Quote(decl) + " with its declared version"));
            return nullptr;
        }
        ShaderCall& c = calls_.emplace_back();
        // Entered before the parameters are walked, so a shader connected back to itself finds
        // this call instead of recursing without end. The result type must also be set before the
        // walk, as such an inner use compares it below.
        made_[{object, 0}] = &c;
        c.kind = CallKind::Library;
        c.entry = e;
        c.result = e->decl.result;
        // Rounds up to whole words: a record of 13 bytes takes (13 + 3) / 4 = 4 words.
        c.record.assign(size_t(e->decl.recordSize + 3) / 4, 0);
        IParamBlock2* pb = shader.GetParametersParamBlock();
        for (const MiParam& p : e->decl.params) {
            if (p.array || p.type == MiType::Shader) continue;  // phenomena's slots are the renderer's own business
            // The plain value is written whether or not a shader is connected; the connection
            // comes from a second parameter, named like this one with ".shader" added.
            WriteValue(c.record, p, pb, FindParam(pb, p.name), t_);
            ReferenceTarget* source = pb ? TargetOf(pb, FindParam(pb, p.name + ".shader"), t_) : nullptr;
            if (const ShaderCall* sub = CallOf(source, p.type, std::string(shader.GetName()) + "." + p.name))
                c.connections.push_back({p.offset, sub});
        }
        std::sort(c.connections.begin(), c.connections.end(),
                  [](const Connection& a, const Connection& b) { return a.offset < b.offset; });
        call = &c;
    }
    // Checked on every use and not cached, so a colour shader refused by a scalar parameter can
    // still serve a colour one.
    if (call && call->result != want) {
        Problem(user + ": the shader " + Quote(shader.GetName()) + " answers a " + miTypeName(call->result) +
                ", the parameter is a " + miTypeName(want) + "; left unconnected");
        return nullptr;
    }
    return call;
}

void MaterialTranslation::Problem(const std::string& message) {
    // The set of messages already told keeps a problem met many times from being reported more
    // than once.
    if (told_.insert(message).second) ReportError("mental ray: " + message);
}
}  // namespace host::mray
