/*
 * Passes the host's Delete notification on to the object, whose method makes its own undo step.
 */
#include "CardelsDelEvent.h"
#include "TCardels.h"

void CardelsDelEvent::Notify() { obj_->DeleteSelectedCardels(); }
