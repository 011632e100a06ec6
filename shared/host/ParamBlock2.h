#pragma once
#include "Color.h"
#include "ParamType.h"
#include "Reference.h"
#include <initializer_list>
#include <vector>

class ClassDesc2;
class INode;
class Mtl;
class Texmap;
class IParamMap2;
class ParamMap2UserDlgProc;

// Flags of a parameter.
constexpr int P_ANIMATABLE = 0x0001;    // the value can be keyed over time
constexpr int P_TRANSIENT = 0x0002;     // not saved with the scene
constexpr int P_OWNERS_REF = 0x0004;    // a reference value held in a reference slot of the block's owner
constexpr int P_VARIABLE_SIZE = 0x0008; // a table whose count scripts and code may change
constexpr int P_NO_REF = 0x0010;        // a node or target value held as a plain pointer, not a reference

// Flags of a block.
constexpr int P_AUTO_CONSTRUCT = 0x0001; // ClassDesc2::MakeAutoParamBlocks builds it into the owner's reference `ref`
constexpr int P_AUTO_UI = 0x0002;        // ClassDesc2::BeginEditParams opens its rollout

// Controls that a parameter drives in its rollout.
enum ControlType2 : int {
    TYPE_NONE_UI = 0,
    TYPE_SPINNER,
    TYPE_RADIO,
    TYPE_SINGLECHEKBOX,
    TYPE_CHECKBUTTON,
    TYPE_COLORSWATCH,
    TYPE_EDITBOX,
    TYPE_PICKNODEBUTTON,
    TYPE_MTLBUTTON,
    TYPE_TEXMAPBUTTON,
    TYPE_SLIDER,
};
constexpr ControlType2 TYPE_SINGLECHECKBOX = TYPE_SINGLECHEKBOX;

// How a spinner edits its value.
enum EditSpinnerType : int {
    EDITTYPE_FLOAT = 0,
    EDITTYPE_INT,
    EDITTYPE_UNIVERSE, // a float in world units
    EDITTYPE_POS_FLOAT,
    EDITTYPE_POS_INT,
};
// A spinner scale of 0 lets the spinner choose its step from the value.
constexpr float SPIN_AUTOSCALE = 0.0f;

// Rollup flags and categories.
constexpr int APPENDROLL_CLOSED = 0x0001;
constexpr int ROLLUP_CAT_STANDARD = 4000;

// One value of a block, whatever its type: numbers in i and f (both set),
// points and colours in p, reference values in r, strings in s.
struct PB2Value {
    int i = 0;
    float f = 0;
    Point3 p;
    ReferenceTarget* r = nullptr;
    MSTR s;
};

// Decides whether a value may be set (for example which nodes a pick button
// accepts). The block asks it before every change.
class HOST_API PBValidator {
public:
    virtual ~PBValidator() = default;
    virtual BOOL Validate(PB2Value& v) = 0;
    virtual BOOL Validate(PB2Value& v, ReferenceMaker* /*owner*/, ParamID /*id*/, int /*tabIndex*/) {
        return Validate(v);
    }
};

// Hooks a parameter's reads and writes: Set is called after a new value is
// stored, Get after a value is read (it may change what the caller gets).
class HOST_API PBAccessor {
public:
    virtual ~PBAccessor() = default;
    virtual void Get(PB2Value& /*v*/, ReferenceMaker* /*owner*/, ParamID /*id*/, int /*tabIndex*/, TimeValue /*t*/,
                     Interval& /*valid*/) {}
    virtual void Set(PB2Value& /*v*/, ReferenceMaker* /*owner*/, ParamID /*id*/, int /*tabIndex*/, TimeValue /*t*/) {}
};

// The description of one parameter. Written as one readable entry per
// parameter with the builder calls, e.g.
//   Param(1, "pvoffset", TYPE_FLOAT, P_ANIMATABLE).Label(IDS_PV).Default(50.0f)
//       .Range(0.0f, 100.0f).Spinner(EDITTYPE_FLOAT, IDC_PV_EDIT, IDC_PV_SPIN)
struct HOST_API ParamDef {
    ParamID ID = 0;
    const char* int_name = "";
    ParamType2 type = TYPE_FLOAT;
    int flags = 0;
    int local_name = 0; // string-table ID of the label
    PB2Value def;
    PB2Value range_low, range_high;
    bool has_range = false;
    int tab_size = 0; // initial count of a table parameter

    ControlType2 ctrl_type = TYPE_NONE_UI;
    EditSpinnerType spin_type = EDITTYPE_FLOAT;
    std::vector<int> ctrl_IDs; // spinner: edit, spinner; radio: one per button; others: one
    std::vector<int> radio_vals;
    float spin_scale = SPIN_AUTOSCALE;

    int refno = -1;         // the owner's reference holding the value (P_OWNERS_REF)
    SClass_ID sclassID = 0; // pick and type filter: accepted super class (0: any)
    Class_ID classID{0, 0}; // pick and type filter: accepted class (0,0: any)
    PBValidator* validator = nullptr;
    PBAccessor* accessor = nullptr;

    ParamDef& Label(int stringId) { local_name = stringId; return *this; }
    ParamDef& Default(int v) { def.i = v; def.f = float(v); return *this; }
    ParamDef& Default(bool v) { return Default(int(v)); }
    ParamDef& Default(float v) { def.f = v; def.i = int(v); return *this; }
    ParamDef& Default(double v) { return Default(float(v)); }
    ParamDef& Default(const Color& c) { def.p = Point3(c.r, c.g, c.b); return *this; }
    ParamDef& Default(const Point3& v) { def.p = v; return *this; }
    ParamDef& Default(const char* s) { def.s = s; return *this; }
    ParamDef& Range(int lo, int hi) { return Range(double(lo), double(hi)); }
    ParamDef& Range(float lo, float hi) { return Range(double(lo), double(hi)); }
    ParamDef& Range(double lo, double hi) {
        range_low.f = float(lo); range_low.i = lo <= -2147483648.0 ? INT32_MIN : int(lo);
        range_high.f = float(hi); range_high.i = hi >= 2147483647.0 ? INT32_MAX : int(hi);
        has_range = true;
        return *this;
    }
    ParamDef& TabSize(int n) { tab_size = n; return *this; }
    // The value lives in reference `ref` of the block's owner.
    ParamDef& OwnerRef(int ref) { flags |= P_OWNERS_REF; refno = ref; return *this; }
    ParamDef& Filter(SClass_ID sc, Class_ID cid = Class_ID(0, 0)) { sclassID = sc; classID = cid; return *this; }
    ParamDef& Validator(PBValidator* v) { validator = v; return *this; }
    ParamDef& Accessor(PBAccessor* a) { accessor = a; return *this; }

    ParamDef& Spinner(EditSpinnerType st, int edit, int spin, float scale = SPIN_AUTOSCALE) {
        ctrl_type = TYPE_SPINNER; spin_type = st; ctrl_IDs = {edit, spin}; spin_scale = scale; return *this;
    }
    ParamDef& Slider(EditSpinnerType st, int slider, int edit = 0) {
        ctrl_type = TYPE_SLIDER; spin_type = st; ctrl_IDs = edit ? std::vector<int>{slider, edit} : std::vector<int>{slider};
        return *this;
    }
    ParamDef& Radio(std::initializer_list<int> ids, std::initializer_list<int> values = {}) {
        ctrl_type = TYPE_RADIO; ctrl_IDs = ids; radio_vals = values; return *this;
    }
    ParamDef& Check(int id) { ctrl_type = TYPE_SINGLECHEKBOX; ctrl_IDs = {id}; return *this; }
    ParamDef& CheckButton(int id) { ctrl_type = TYPE_CHECKBUTTON; ctrl_IDs = {id}; return *this; }
    ParamDef& Swatch(int id) { ctrl_type = TYPE_COLORSWATCH; ctrl_IDs = {id}; return *this; }
    ParamDef& Edit(int id) { ctrl_type = TYPE_EDITBOX; ctrl_IDs = {id}; return *this; }
    ParamDef& PickNode(int id) { ctrl_type = TYPE_PICKNODEBUTTON; ctrl_IDs = {id}; return *this; }
    ParamDef& MtlButton(int id) { ctrl_type = TYPE_MTLBUTTON; ctrl_IDs = {id}; return *this; }
    ParamDef& MapButton(int id) { ctrl_type = TYPE_TEXMAPBUTTON; ctrl_IDs = {id}; return *this; }
};

inline ParamDef Param(ParamID id, const char* name, ParamType2 type, int flags = 0) {
    ParamDef d;
    d.ID = id;
    d.int_name = name;
    d.type = type;
    d.flags = flags;
    return d;
}

// The automatic rollout of a block.
struct RolloutSpec {
    int dialog = 0;                // dialog template ID in the module's resources
    int title = 0;                 // string-table ID of the rollup title
    int flags = 0;                 // APPENDROLL_CLOSED to show it rolled up
    int category = ROLLUP_CAT_STANDARD;
    ParamMap2UserDlgProc* proc = nullptr;
};

struct BlockSpec {
    BlockID id = 0;
    const char* name = "";
    int local_name = 0;
    ClassDesc2* owner = nullptr;
    int flags = 0;  // P_AUTO_CONSTRUCT, P_AUTO_UI
    int ref = -1;   // the owner's reference that holds the block
    RolloutSpec rollout;
};

// The description of a parameter block: the block's identity, the owner's
// reference that holds it, its rollout and its parameters in declaration
// order. A static descriptor registers itself with its class descriptor.
class HOST_API ParamBlockDesc2 {
public:
    ParamBlockDesc2(BlockSpec block, std::vector<ParamDef> params);
    ~ParamBlockDesc2();
    ParamBlockDesc2(const ParamBlockDesc2&) = delete;
    ParamBlockDesc2& operator=(const ParamBlockDesc2&) = delete;

    int Count() const { return int(paramdefs.size()); }
    int IDtoIndex(ParamID id) const;
    ParamID IndextoID(int i) const { return paramdefs[size_t(i)].ID; }
    ParamDef* GetParamDefByID(ParamID id);
    ParamDef* GetParamDefByName(const char* name);

    BlockID ID;
    const char* int_name;
    int local_name;
    ClassDesc2* cd;
    int flags;
    int ref_no;
    RolloutSpec rollout;
    std::vector<ParamDef> paramdefs;
};

// A block of parameter values described by a ParamBlockDesc2. Every read
// narrows the caller's validity interval; every change tells the block's
// dependents (REFMSG_CHANGE, with LastNotifyParamID naming the parameter).
// Values are clamped to their range. Animatable values hold keys over time.
class HOST_API IParamBlock2 : public ReferenceTarget {
public:
    SClass_ID SuperClassID() override { return PARAMETER_BLOCK2_CLASS_ID; }

    virtual ParamBlockDesc2* GetDesc() = 0;
    virtual BlockID ID() = 0;
    virtual ReferenceMaker* GetOwner() = 0;
    virtual int NumParams() = 0;
    virtual ParamID IndextoID(int index) = 0;
    virtual int IDtoIndex(ParamID id) = 0;
    virtual ParamDef& GetParamDef(ParamID id) = 0;

    // Answer FALSE when the parameter does not exist, the type does not fit,
    // the validator refuses the value or a reference could not be made.
    virtual BOOL SetValue(ParamID id, TimeValue t, float v, int tabIndex = 0) = 0;
    virtual BOOL SetValue(ParamID id, TimeValue t, int v, int tabIndex = 0) = 0;
    virtual BOOL SetValue(ParamID id, TimeValue t, const Color& v, int tabIndex = 0) = 0;
    virtual BOOL SetValue(ParamID id, TimeValue t, const Point3& v, int tabIndex = 0) = 0;
    virtual BOOL SetValue(ParamID id, TimeValue t, const char* v, int tabIndex = 0) = 0;
    virtual BOOL SetValue(ParamID id, TimeValue t, INode* v, int tabIndex = 0) = 0;
    virtual BOOL SetValue(ParamID id, TimeValue t, Mtl* v, int tabIndex = 0) = 0;
    virtual BOOL SetValue(ParamID id, TimeValue t, Texmap* v, int tabIndex = 0) = 0;
    virtual BOOL SetValue(ParamID id, TimeValue t, ReferenceTarget* v, int tabIndex = 0) = 0;

    virtual BOOL GetValue(ParamID id, TimeValue t, float& v, Interval& ivalid, int tabIndex = 0) = 0;
    virtual BOOL GetValue(ParamID id, TimeValue t, int& v, Interval& ivalid, int tabIndex = 0) = 0;
    virtual BOOL GetValue(ParamID id, TimeValue t, Color& v, Interval& ivalid, int tabIndex = 0) = 0;
    virtual BOOL GetValue(ParamID id, TimeValue t, Point3& v, Interval& ivalid, int tabIndex = 0) = 0;
    virtual BOOL GetValue(ParamID id, TimeValue t, const char*& v, Interval& ivalid, int tabIndex = 0) = 0;
    virtual BOOL GetValue(ParamID id, TimeValue t, INode*& v, Interval& ivalid, int tabIndex = 0) = 0;
    virtual BOOL GetValue(ParamID id, TimeValue t, Mtl*& v, Interval& ivalid, int tabIndex = 0) = 0;
    virtual BOOL GetValue(ParamID id, TimeValue t, Texmap*& v, Interval& ivalid, int tabIndex = 0) = 0;
    virtual BOOL GetValue(ParamID id, TimeValue t, ReferenceTarget*& v, Interval& ivalid, int tabIndex = 0) = 0;

    // Reads that do not ask for a validity.
    float GetFloat(ParamID id, TimeValue t = 0, int tabIndex = 0) { return Get<float>(id, t, tabIndex); }
    int GetInt(ParamID id, TimeValue t = 0, int tabIndex = 0) { return Get<int>(id, t, tabIndex); }
    Color GetColor(ParamID id, TimeValue t = 0, int tabIndex = 0) { return Get<Color>(id, t, tabIndex); }
    Point3 GetPoint3(ParamID id, TimeValue t = 0, int tabIndex = 0) { return Get<Point3>(id, t, tabIndex); }
    const char* GetStr(ParamID id, TimeValue t = 0, int tabIndex = 0) { return Get<const char*>(id, t, tabIndex); }
    INode* GetINode(ParamID id, TimeValue t = 0, int tabIndex = 0) { return Get<INode*>(id, t, tabIndex); }
    Mtl* GetMtl(ParamID id, TimeValue t = 0, int tabIndex = 0) { return Get<Mtl*>(id, t, tabIndex); }
    Texmap* GetTexmap(ParamID id, TimeValue t = 0, int tabIndex = 0) { return Get<Texmap*>(id, t, tabIndex); }
    ReferenceTarget* GetReferenceTarget(ParamID id, TimeValue t = 0, int tabIndex = 0) {
        return Get<ReferenceTarget*>(id, t, tabIndex);
    }

    // Tables.
    virtual int Count(ParamID id) = 0;
    virtual void SetCount(ParamID id, int n) = 0;

    // Defaults back (one parameter, or all with id -1).
    virtual void Reset(ParamID id = -1) = 0;
    // The parameter of the last change this block told its dependents of;
    // -1 when the change concerned the block as a whole.
    virtual ParamID LastNotifyParamID() = 0;
    virtual int LastNotifyTabIndex() = 0;

    // Keys of an animatable parameter.
    virtual int NumKeys(ParamID id, int tabIndex = 0) = 0;
    virtual TimeValue GetKeyTime(ParamID id, int key, int tabIndex = 0) = 0;
    virtual void DeleteKeys(ParamID id, int tabIndex = 0) = 0;
    // Writes a key at t whatever the animate mode.
    virtual BOOL SetKey(ParamID id, TimeValue t, const PB2Value& v, int tabIndex = 0) = 0;
    // Whether reading the parameter at t could differ from reading it at any other time.
    virtual bool IsAnimated(ParamID id, int tabIndex = 0) = 0;

    // The parameter map showing this block in the command panel, if open.
    virtual IParamMap2* GetMap(int mapID = 0) = 0;
    virtual void SetMap(IParamMap2* map, int mapID = 0) = 0;

private:
    template <typename T>
    T Get(ParamID id, TimeValue t, int tabIndex) {
        T v{};
        Interval iv = FOREVER;
        GetValue(id, t, v, iv, tabIndex);
        return v;
    }
};
