#pragma once
#include "Color.h"
#include "Reference.h"

class ShadeContext;
class ParamDlg;
class IMtlParams;
class Texmap;

// The number GetInterface(ULONG) answers a material's or map's sub-map
// calls for; in this binding MtlBase itself carries them.
constexpr ULONG I_SUBMAP = 0x1150;

// What materials and texture maps share: sub-texture maps, update and
// validity, and the header the host keeps of each (its name and G-buffer
// ID).
class HOST_API MtlBase : public ReferenceTarget {
public:
    virtual int NumSubTexmaps() { return 0; }
    virtual Texmap* GetSubTexmap(int) { return nullptr; }
    virtual void SetSubTexmap(int, Texmap*) {}
    virtual MSTR GetSubTexmapSlotName(int) { return MSTR(); }
    virtual void Update(TimeValue, Interval& valid) { valid &= FOREVER; }
    virtual void Reset() {}
    virtual Interval Validity(TimeValue) { return FOREVER; }
    virtual ParamDlg* CreateParamDlg(HWND, IMtlParams*) { return nullptr; }
    int GetGBufID() const { return gbufID_; }
    void SetGBufID(int id) { gbufID_ = id; }
    const MSTR& GetName() const { return name_; }
    void SetName(const MSTR& name) { name_ = name; }
    // The name with the class's name after it, "Trees (Cardels Material)",
    // as the host's lists show materials and maps.
    MSTR GetFullName() {
        MSTR cls;
        GetClassName(cls);
        return name_ + " (" + cls + ")";
    }

    // The material header as chunks of their own. A class with data of its
    // own saves the header inside a chunk of its choosing and calls these
    // from its Save and Load; a class without overrides has just the header.
    int Save(ISave* isave) override;
    int Load(ILoad* iload) override;
    // Copies the header, for Clone.
    void CopyHeader(const MtlBase& from) {
        name_ = from.name_;
        gbufID_ = from.gbufID_;
    }

private:
    MSTR name_;
    int gbufID_ = 0;
};

// A material: shades samples of the faces it is assigned to.
class HOST_API Mtl : public MtlBase {
public:
    SClass_ID SuperClassID() override { return MATERIAL_CLASS_ID; }
    virtual int NumSubMtls() { return 0; }
    virtual Mtl* GetSubMtl(int) { return nullptr; }
    virtual void SetSubMtl(int, Mtl*) {}
    virtual MSTR GetSubMtlSlotName(int) { return MSTR(); }

    virtual void Shade(ShadeContext&) {}
    virtual Color GetAmbient(int = 0, BOOL = FALSE) { return Color(); }
    virtual Color GetDiffuse(int = 0, BOOL = FALSE) { return Color(); }
    virtual Color GetSpecular(int = 0, BOOL = FALSE) { return Color(); }
    virtual float GetShininess(int = 0, BOOL = FALSE) { return 0; }
    virtual float GetShinStr(int = 0, BOOL = FALSE) { return 0; }
    virtual float GetXParency(int = 0, BOOL = FALSE) { return 0; }
    virtual float WireSize(int = 0, BOOL = FALSE) { return 0; }
    virtual float GetSelfIllum(int = 0, BOOL = FALSE) { return 0; }
    virtual Color GetSelfIllumColor(int = 0, BOOL = FALSE) { return Color(); }
    // Displacement of the surface at a sample, along its normal, and how long
    // it stays as it is.
    virtual float EvalDisplacement(ShadeContext&) { return 0; }
    virtual Interval DisplacementValidity(TimeValue) { return FOREVER; }
};

// A texture map: a colour (and a mono value) at a shading sample.
class HOST_API Texmap : public MtlBase {
public:
    SClass_ID SuperClassID() override { return TEXMAP_CLASS_ID; }
    virtual AColor EvalColor(ShadeContext&) { return AColor(); }
    virtual float EvalMono(ShadeContext& sc) {
        AColor c = EvalColor(sc);
        return (c.r + c.g + c.b) / 3.0f;
    }
    virtual Point3 EvalNormalPerturb(ShadeContext&) { return Point3(); }
};
