/*
 * Multiplies the laid-out scale rather than replacing it, so the object's proportions are kept.
 */
#include "menu/Scale.h"

#include "engine/GameObject.h"
#include "profile/Data.h"

void Scale::Start() { transform()->SetLocalScale(transform()->localScale() * Data::Scale); }
