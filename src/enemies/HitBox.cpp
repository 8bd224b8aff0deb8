#include "enemies/HitBox.h"

ENGINE_CLASS_TABLE(HitBox, b.field("IsAITeam", &HitBox::IsAITeam))

void HitBox::onCreate() { SquadHitBox::onCreate(); }
