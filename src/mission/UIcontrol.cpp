#include "mission/UIcontrol.h"

#include "platform/core/StaticRegistry.h"

engine::Ref<UIcontrol> UIcontrol::Obj;
bool UIcontrol::isCareerMode = false;
bool UIcontrol::isChallengeMode = false;
bool UIcontrol::isFreeWorldMode = false;
int UIcontrol::Levelselected = 1;
bool UIcontrol::isSerialAiTarget = false;
bool UIcontrol::isAiNotToKill = false;
bool UIcontrol::isKillAiWithinTime = false;
int UIcontrol::Leveltarget = 0;
int UIcontrol::Noofenemieskilled = 0;
int UIcontrol::Noofheadshots = 0;
int UIcontrol::Nooftimesplayeredead = 0;
int UIcontrol::NoofAIplayerkilledbyplayer = 0;
int UIcontrol::AiNummberIndex = 0;
int UIcontrol::AiPlayerNotToKill = 0;
int UIcontrol::ResumePageCount = 0;
int UIcontrol::TotalBonusCoins = 0;
int UIcontrol::BonusGunIndex = 0;
bool UIcontrol::Enableshoot = false;
bool UIcontrol::Enablezoom = false;
bool UIcontrol::CheckCrouch = false;
bool UIcontrol::CheckJump = false;

namespace {
engine::StaticField<engine::Ref<UIcontrol>> regObj("UIcontrol.Obj", UIcontrol::Obj);
engine::StaticField<bool> regisCareerMode("UIcontrol.isCareerMode", UIcontrol::isCareerMode);
engine::StaticField<bool> regisChallengeMode("UIcontrol.isChallengeMode", UIcontrol::isChallengeMode);
engine::StaticField<bool> regisFreeWorldMode("UIcontrol.isFreeWorldMode", UIcontrol::isFreeWorldMode);
engine::StaticField<int> regLevelselected("UIcontrol.Levelselected", UIcontrol::Levelselected);
engine::StaticField<bool> regisSerialAiTarget("UIcontrol.isSerialAiTarget", UIcontrol::isSerialAiTarget);
engine::StaticField<bool> regisAiNotToKill("UIcontrol.isAiNotToKill", UIcontrol::isAiNotToKill);
engine::StaticField<bool> regisKillAiWithinTime("UIcontrol.isKillAiWithinTime", UIcontrol::isKillAiWithinTime);
engine::StaticField<int> regLeveltarget("UIcontrol.Leveltarget", UIcontrol::Leveltarget);
engine::StaticField<int> regNoofenemieskilled("UIcontrol.Noofenemieskilled", UIcontrol::Noofenemieskilled);
engine::StaticField<int> regNoofheadshots("UIcontrol.Noofheadshots", UIcontrol::Noofheadshots);
engine::StaticField<int> regNooftimesplayeredead("UIcontrol.Nooftimesplayeredead", UIcontrol::Nooftimesplayeredead);
engine::StaticField<int> regNoofAIplayerkilledbyplayer("UIcontrol.NoofAIplayerkilledbyplayer", UIcontrol::NoofAIplayerkilledbyplayer);
engine::StaticField<int> regAiNummberIndex("UIcontrol.AiNummberIndex", UIcontrol::AiNummberIndex);
engine::StaticField<int> regAiPlayerNotToKill("UIcontrol.AiPlayerNotToKill", UIcontrol::AiPlayerNotToKill);
engine::StaticField<int> regResumePageCount("UIcontrol.ResumePageCount", UIcontrol::ResumePageCount);
engine::StaticField<int> regTotalBonusCoins("UIcontrol.TotalBonusCoins", UIcontrol::TotalBonusCoins);
engine::StaticField<int> regBonusGunIndex("UIcontrol.BonusGunIndex", UIcontrol::BonusGunIndex);
engine::StaticField<bool> regEnableshoot("UIcontrol.Enableshoot", UIcontrol::Enableshoot);
engine::StaticField<bool> regEnablezoom("UIcontrol.Enablezoom", UIcontrol::Enablezoom);
engine::StaticField<bool> regCheckCrouch("UIcontrol.CheckCrouch", UIcontrol::CheckCrouch);
engine::StaticField<bool> regCheckJump("UIcontrol.CheckJump", UIcontrol::CheckJump);
}  // namespace

ENGINE_CLASS_TABLE(UIcontrol, (void)b)
