/*
 * Turns the page's controls into two static choices, the enemy count and the difficulty, and keeps
 * the slider, buttons, drop-down and texts in step with them. The first run copies the kept
 * choices into the controls, and after that each handler stores the new value and redraws.
 * FreeWorld reads the count when it starts, so Continue comes after the choice. Separately, the
 * variant number temp selects the mission text and raises the matching UIcontrol flag.
 */
#include "enemies/FreeWorldTargetPage.h"

#include <algorithm>
#include <cmath>

#include "mission/Levelshandler.h"
#include "mission/UIcontrol.h"
#include "platform/core/Log.h"
#include "platform/core/StaticRegistry.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

// Static, so the choice outlives the page object; it starts at kFewestEnemies.
int FreeWorldTargetPage::AITargetVal = 3;
int FreeWorldTargetPage::AIDificulty = 0;

namespace {
ENGINE_STATIC_FIELD(FreeWorldTargetPage, AITargetVal);
ENGINE_STATIC_FIELD(FreeWorldTargetPage, AIDificulty);

// Valid difficulties run from 0 to one less than this.
constexpr int kDifficulties = 3;
constexpr size_t kNormalSprite = 0;
constexpr size_t kSelectedSprite = 1;

// What the page tells the player of each kind of mission.
constexpr const char* kSerialText = "Eliminate all the enemies \n \n in the sequence given in the map.";
constexpr const char* kWithinTimeText =
    "After your first shot on an enemy \n \n you'll have 10 seconds to kill them \n\n before they sound the alarm.";
constexpr const char* kNotToKillText =
    "all enemies soldier, \n \n the green dots on the map are secret agents \n \n do not fire at them.";
constexpr const char* kPlainText = "The terrorists have taken over the cargo yard, \n \n Clear them out soldier.";

bool holds(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }
}  // namespace

ENGINE_CLASS_TABLE(FreeWorldTargetPage, b.field("TargetAICount", &FreeWorldTargetPage::TargetAICount)
                                            .field("TargetText", &FreeWorldTargetPage::TargetText)
                                            .field("AISlider", &FreeWorldTargetPage::AISlider)
                                            .field("DificultyType", &FreeWorldTargetPage::DificultyType)
                                            .field("isSerialAiTarget", &FreeWorldTargetPage::isSerialAiTarget)
                                            .field("isAiNotToKill", &FreeWorldTargetPage::isAiNotToKill)
                                            .field("isKillAiWithinTime", &FreeWorldTargetPage::isKillAiWithinTime)
                                            .field("AllButtons", &FreeWorldTargetPage::AllButtons)
                                            .field("ButtonSprite", &FreeWorldTargetPage::ButtonSprite)
                                            .field("temp", &FreeWorldTargetPage::temp)
                                            .op("SetAITarget", &FreeWorldTargetPage::SetAITarget)
                                            .op("NextIndex", &FreeWorldTargetPage::NextIndex)
                                            .op("PrevIndex", &FreeWorldTargetPage::PrevIndex)
                                            .op("SelectAIDificulty", &FreeWorldTargetPage::SelectAIDificulty)
                                            .op("Continue", &FreeWorldTargetPage::Continue)
                                            .op("SetAiDificultyType", &FreeWorldTargetPage::SetAiDificultyType))

void FreeWorldTargetPage::onFirstRun() {
    // The controls take the static values here, not the other way round, so what the scene set on
    // them gives way to the kept choice.
    if (AISlider) AISlider->setValue(float(AITargetVal));
    if (DificultyType) DificultyType->setValue(AIDificulty);
    // The buttons show the kept choice too, not only the drop-down.
    showDifficulty(AIDificulty);
    SetAiDificultyType();
    showTarget();
}

void FreeWorldTargetPage::showTarget() {
    if (TargetAICount) TargetAICount->setText(std::to_string(AITargetVal));
}

void FreeWorldTargetPage::SetAITarget() {
    if (!AISlider) return;
    // The slider steps in whole numbers; rounding keeps a stray fraction
    // from a scene that forgot to say so off the count.
    const float value = AISlider->value();
    // Rounded first, then held to the limits: 7.6 becomes 8, while 1.2 becomes 1 and then 3.
    AITargetVal = std::clamp(int(std::lround(value)), kFewestEnemies, kMostEnemies);
    showTarget();
}

// At 20 the sum 21 is clamped back to 20, so further presses change nothing.
void FreeWorldTargetPage::NextIndex() {
    AITargetVal = std::clamp(AITargetVal + 1, kFewestEnemies, kMostEnemies);
    // The slider follows the buttons, so the two never disagree.
    if (AISlider) AISlider->setValueWithoutNotify(float(AITargetVal));
    // The slider was moved without a notification, so the number has to be redrawn here.
    showTarget();
}

// The mirror of NextIndex: at 3 the result 2 is clamped back to 3.
void FreeWorldTargetPage::PrevIndex() {
    AITargetVal = std::clamp(AITargetVal - 1, kFewestEnemies, kMostEnemies);
    if (AISlider) AISlider->setValueWithoutNotify(float(AITargetVal));
    showTarget();
}

// Checks the index before anything changes, so a bad one, such as 3, leaves the stored difficulty,
// the buttons and the drop-down as they were.
void FreeWorldTargetPage::SelectAIDificulty(int index) {
    if (index < 0 || index >= kDifficulties) {
        engine::Log::error("{}: no difficulty {} (0 to {}); {} it stays", gameObject().name(), index, kDifficulties - 1,
                           AIDificulty);
        return;
    }
    showDifficulty(index);
    AIDificulty = index;
    // Set without notifying, so that moving the drop-down from code does not count as another
    // choice by the player.
    if (DificultyType) DificultyType->setValueWithoutNotify(index);
}

// Only paints the buttons and stores nothing, which lets onFirstRun use it for the kept choice.
// The index is not checked here; SelectAIDificulty does that for new choices.
void FreeWorldTargetPage::showDifficulty(int index) {
    // Both sprites are needed, so a list of one is refused as well as an empty one. The caller
    // still goes on to store the difficulty.
    if (ButtonSprite.size() <= kSelectedSprite) {
        engine::Log::warning("{}: the difficulty buttons need a normal and a selected sprite ({} set)",
                             gameObject().name(), ButtonSprite.size());
        return;
    }
    // Every button is repainted, which also clears the old selection: index 1 of three gives
    // normal, selected, normal. An unset button is skipped but keeps its place in the numbering.
    for (size_t i = 0; i < AllButtons.size(); ++i)
        if (engine::Image* button = AllButtons[i].get())
            button->setSprite(ButtonSprite[i == size_t(index) ? kSelectedSprite : kNormalSprite]);
}

// The page closes whether or not a level setup was found; a missing one is only logged.
void FreeWorldTargetPage::Continue() {
    if (Levelshandler* levels = Levelshandler::Obj.get()) levels->EnableFreeWorld();
    else engine::Log::error("{}: no level setup to open the free world", gameObject().name());
    gameObject().setActive(false);
}

// Tests the lists in a fixed order and the first one holding temp wins, so at most one flag is
// raised per call. With the default lists 10 is kill-in-order, 6 is within-time, 8 is do-not-kill,
// and 0 or 7 keeps the plain text. The order matters only if a scene gives lists that share a
// number.
void FreeWorldTargetPage::SetAiDificultyType() {
    engine::Log::info("temp:={}", temp);
    const char* text = kPlainText;
    if (holds(isSerialAiTarget, temp)) {
        UIcontrol::isSerialAiTarget = true;
        text = kSerialText;
    } else if (holds(isKillAiWithinTime, temp)) {
        UIcontrol::isKillAiWithinTime = true;
        text = kWithinTimeText;
    } else if (holds(isAiNotToKill, temp)) {
        UIcontrol::isAiNotToKill = true;
        text = kNotToKillText;
    }
    // The flag is raised even when the page has no text to fill.
    if (TargetText) TargetText->setText(text);
}
