#pragma once
#include "Reference.h"

class Interface;

// What the Utilities panel offers the utility it shows.
class HOST_API IUtil {
public:
    virtual ~IUtil() = default;
    // Closes the utility's page; the host calls EndEditParams.
    virtual void CloseUtility() = 0;
};

// A utility plug-in (super class UTILITY_CLASS_ID): a page of the command
// panel's Utilities tab, opened by the user by its class name. A utility
// class has one process-wide instance: its descriptor's Create answers the
// same object every time, and the library deletes it when it is unloaded.
// The host calls BeginEditParams when the page opens and EndEditParams when
// it closes; the utility adds its rollups there and keeps both interfaces
// only in between. It may hold references like any reference target (its
// parameter block, typically reference 0).
class HOST_API UtilityObj : public ReferenceTarget {
public:
    SClass_ID SuperClassID() override { return UTILITY_CLASS_ID; }

    using Animatable::BeginEditParams;
    using Animatable::EndEditParams;
    virtual void BeginEditParams(Interface* ip, IUtil* iu) = 0;
    virtual void EndEditParams(Interface* ip, IUtil* iu) = 0;
    virtual void SelectionSetChanged(Interface*, IUtil*) {}
};
