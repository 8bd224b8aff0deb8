#pragma once
// The pop-up that offers a gun upgrade for a rewarded video: one layout per
// opening, the next one each time, across launches; its claim buttons come
// after a moment.

#include <array>
#include <string_view>
#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"

enum class Watchvideopopuptype : int32_t { None = 0, Sessionbased = 1, Levelcompeltebased = 2 };

namespace engine {
template <>
struct EnumNames<Watchvideopopuptype> {
    static constexpr std::array<std::string_view, 3> names{"None", "Sessionbased", "Levelcompeltebased"};
};
}  // namespace engine

class Watchvideoupgradescript : public engine::Component {
    ENGINE_COMPONENT(Watchvideoupgradescript, engine::Component)
public:
    static engine::Ref<Watchvideoupgradescript> Obj;

    std::vector<engine::Ref<engine::GameObject>> Rewardpopuptypes;  // the layouts
    std::vector<engine::Ref<engine::GameObject>> Allclaimsbuttons;
    int Popuptype = 0;  // the layout shown next
    bool Popupopened = false;
    float timervalue = 0;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onLateFrame() override;

    void EnableWatchvideoupgradepopup();
    void Open(Watchvideopopuptype type);
    void EnableAllcalimsbuttons();
    void WatchvideoUpgradebuttonfunction();
    void Closebuttonfunction();
};
