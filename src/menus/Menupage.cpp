#include "menus/Menupage.h"

#include "platform/core/StaticRegistry.h"

bool Menupage::IsSolomode = true;
bool Menupage::Isstarted = false;
bool Menupage::IsFromChallengespage = false;
bool Menupage::IsFromDayNightmodepage = false;
bool Menupage::IsMultiplayer = false;

namespace {
engine::StaticField<bool> regIsSolomode("Menupage.IsSolomode", Menupage::IsSolomode);
engine::StaticField<bool> regIsstarted("Menupage.Isstarted", Menupage::Isstarted);
engine::StaticField<bool> regIsFromChallengespage("Menupage.IsFromChallengespage", Menupage::IsFromChallengespage);
engine::StaticField<bool> regIsFromDayNightmodepage("Menupage.IsFromDayNightmodepage", Menupage::IsFromDayNightmodepage);
engine::StaticField<bool> regIsMultiplayer("Menupage.IsMultiplayer", Menupage::IsMultiplayer);
}  // namespace

ENGINE_CLASS_TABLE(Menupage, (void)b)
