#pragma once
#include "shared/host/CommandMode.h"

class TCardels;

// How the host's creation panel makes a Cardels object: the first click
// gives the object one selected cardel at its origin and puts the node
// where the user clicked (snapped), and creation stops. One instance serves
// the library; GetCreateMouseCallBack binds it to the object being created.
class TCardelsCreateCallBack : public CreateMouseCallBack {
public:
    void SetObj(TCardels* obj) { obj_ = obj; }
    int proc(ViewExp* vpt, int msg, int point, int flags, IPoint2 m, Matrix3& mat) override;

private:
    TCardels* obj_ = nullptr;
};

TCardelsCreateCallBack& TheCreateCallBack();
