/*
 * Declares the four game modes, the text name of each and the page component, which keeps a lock
 * object and an unlock flag for every mode but career.
 */
#pragma once
// The game-mode page: career always, challenge and free world once enough
// levels are won, team mode from the start.

#include <array>
#include <string_view>

#include "platform/core/ClassInfo.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"

enum class GamemodeType : int32_t { career = 0, challenge = 1, freeworld = 2, teammode = 3 };

namespace engine {
template <>
struct EnumNames<GamemodeType> {
    // A name's position is its enumerator's value, so freeworld (2) is the third entry; a new mode
    // needs its name at the matching place and the array size raised.
    static constexpr std::array<std::string_view, 4> names{"career", "challenge", "freeworld", "teammode"};
};
}  // namespace engine

class GameModePage : public engine::Component {
    ENGINE_COMPONENT(GameModePage, engine::Component)
public:
    static engine::Ref<GameModePage> Obj;

    GamemodeType GameMode = GamemodeType::career;
    engine::Ref<engine::GameObject> ChallengeLock;
    engine::Ref<engine::GameObject> FreeWorldLock;
    engine::Ref<engine::GameObject> TeamModeLock;
    bool isChallengeUnlcok = false;
    bool isFreeworldUnlock = false;
    bool isTeamModeUnlock = true;

    void onCreate() override;

    void Open();
    void Close();
    void SelectGameMode(int Index);

private:
    void openLevelSelection();
    void loadOpenWorld();
};
