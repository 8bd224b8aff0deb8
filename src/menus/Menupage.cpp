#include "menus/Menupage.h"

#include "platform/core/StaticRegistry.h"

bool Menupage::IsSolomode = true;
bool Menupage::Isstarted = false;
bool Menupage::IsFromChallengespage = false;
bool Menupage::IsFromDayNightmodepage = false;
bool Menupage::IsMultiplayer = false;

namespace {
ENGINE_STATIC_FIELD(Menupage, IsSolomode);
ENGINE_STATIC_FIELD(Menupage, Isstarted);
ENGINE_STATIC_FIELD(Menupage, IsFromChallengespage);
ENGINE_STATIC_FIELD(Menupage, IsFromDayNightmodepage);
ENGINE_STATIC_FIELD(Menupage, IsMultiplayer);
}  // namespace

ENGINE_CLASS_TABLE(Menupage, (void)b)
