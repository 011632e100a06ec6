#pragma once
#include "shared/host/ClassDesc.h"

// What every class of the library answers alike: it is public, listed under
// the library's category, named from the library's string table and made by
// the library's module.
class CardelsClassDesc : public ClassDesc2 {
public:
    int IsPublic() override { return TRUE; }
    const TCHAR* ClassName() override;
    const TCHAR* Category() override;
    HINSTANCE HInstance() override;

protected:
    explicit CardelsClassDesc(int classNameString) : classNameString_(classNameString) {}

private:
    int classNameString_;
};
