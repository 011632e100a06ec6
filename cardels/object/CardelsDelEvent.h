#pragma once
#include "shared/host/CommandMode.h"

class TCardels;

// The Delete key while the object is at its cardel level: the selected
// cardels go (TCardels::DeleteSelectedCardels).
class CardelsDelEvent : public EventUser {
public:
    explicit CardelsDelEvent(TCardels* obj) : obj_(obj) {}
    void Notify() override;

private:
    TCardels* obj_;
};
