#include "content/TeamArenas.h"

#include <fmt/format.h>

#include <cmath>

#include "content/PickupKit.h"
#include "content/SquadKit.h"
#include "content/UiKit.h"
#include "enemies/CreateAIplayer.h"
#include "mission/Setplayerposition.h"
#include "mission/UIcontrol.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/SpriteRegistry.h"
#include "state/Loadinganim.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Timervalue, AI health, player team health, target, damage to the player, team size.
// The first levels are a gentle start: few, soft enemies and a short match.
// Every level after that asks a little more: more kills in a longer match,
// tougher enemies who hit harder, and from level 4 on larger sides, six a
// side from level 16. The player's own team toughens more slowly than the
// enemy, so the late levels lean on the player's rifle.
constexpr std::array<Teamodedetails, Teammodehandler::kTeamLevels> kTeamLevelTable = {{
    {120, 80, 120, 5, 1.0f, 3},    {120, 90, 125, 5, 1.25f, 3},   {120, 100, 130, 6, 1.5f, 3},
    {150, 110, 135, 6, 1.75f, 4},  {150, 120, 140, 7, 2.0f, 4},   {180, 130, 145, 7, 2.25f, 4},
    {180, 140, 150, 8, 2.5f, 4},   {180, 150, 155, 8, 2.75f, 4},  {210, 160, 160, 9, 3.0f, 5},
    {210, 170, 165, 9, 3.25f, 5},  {240, 180, 170, 10, 3.5f, 5},  {240, 190, 175, 10, 3.75f, 5},
    {240, 200, 180, 11, 4.0f, 5},  {270, 210, 185, 11, 4.25f, 5}, {270, 220, 190, 12, 4.5f, 5},
    {300, 230, 195, 12, 4.75f, 6}, {300, 240, 200, 13, 5.0f, 6},  {300, 250, 205, 13, 5.25f, 6},
    {330, 260, 210, 14, 5.5f, 6},  {330, 270, 215, 14, 5.75f, 6}, {360, 280, 220, 15, 6.0f, 6},
    {360, 290, 225, 15, 6.25f, 6}, {390, 300, 230, 16, 6.5f, 6},  {390, 310, 235, 17, 6.75f, 6},
    {420, 320, 240, 18, 7.0f, 6},
}};

const std::vector<std::string> kTeamPlayerNames = {
    "ShadowFox",  "IronWolf",    "Viper_07",   "NightHawk",  "SilentAce",  "RogueOne",   "Blaze",
    "Maverick",   "GhostRider",  "Cobra",      "Falcon_X",   "StormBringer", "Raptor",   "Nomad",
    "SteelRain",  "Wildcard",    "Havoc",      "Phantom99",  "Sniper_Joe", "RedBaron",   "Kestrel",
    "Outlaw",     "DeadEye",     "Frostbite",  "Thunder",    "Jackal",     "Lynx",       "Reaper_21",
};

// Ten units between neighbours on a side: far enough that one grenade or
// burst does not take two, near enough that a side moves as one.
constexpr float kSpacing = 8;
// Where the dead come back: round the rim of the field, away from its
// middle where the fighting is, so nobody comes back in front of a gun.
const Vector3 kRespawnPoints[] = {{-56, 0, -56}, {0, 0, -64}, {56, 0, -56}, {64, 0, 0},
                                  {56, 0, 56},   {0, 0, 64},  {-56, 0, 56}, {-64, 0, 0}};

struct ArenaPlan {
    const char* name;
    Vector3 ourLine;    // centre of the player side's spawners
    Vector3 theirLine;  // centre of the AI side's
    Vector3 meeting;    // the key point both sides make for
    std::vector<Vector3> crates;
};

// Three fields of the same yard: along its length, across it, and corner
// to corner. The player starts behind his team's line.
const ArenaPlan kArenas[] = {
    {"TeamArena_Yard", {0, 0, -46}, {0, 0, 46}, {0, 0, 0}, {{-12, 0, -14}, {12, 0, -14}, {-12, 0, 14}, {12, 0, 14}, {0, 0, 0}}},
    {"TeamArena_Depot", {-50, 0, 0}, {50, 0, 0}, {0, 0, 0}, {{-16, 0, -10}, {-16, 0, 10}, {16, 0, -10}, {16, 0, 10}, {0, 0, 20}}},
    {"TeamArena_Crossing", {-38, 0, -38}, {38, 0, 38}, {0, 0, 0}, {{-12, 0, -4}, {-4, 0, -12}, {12, 0, 4}, {4, 0, 12}}},
};

float yawOf(Vector3 direction) { return std::atan2(direction.x, direction.z) * 180.0f / 3.14159265f; }

Vector3 flatUnit(Vector3 v) {
    v.y = 0;
    const float length = std::sqrt(v.x * v.x + v.z * v.z);
    return length > 0 ? v / length : Vector3{0, 0, 1};
}

// A crate across the field's axis with a cover point on each side of it, so
// either team can hide behind it from the other.
void buildCrate(GameObject& arena, const std::string& name, Vector3 at, Vector3 axis) {
    engine::World& w = arena.world();
    GameObject& crate = w.createObject(name, &arena);
    constexpr float kHeight = 1.2f;
    crate.transform().setPositionAndRotation({at.x, kHeight / 2, at.z}, engine::math::euler(0, yawOf(axis), 0));
    crate.addComponent<engine::BoxCollider>()->size = {2.5f, kHeight, 1};
    buildCoverPoint(arena, name + "_CoverTheirs", at + axis * 1.2f);
    buildCoverPoint(arena, name + "_CoverOurs", at - axis * 1.2f);
}

void buildSide(GameObject& arena, const ArenaPlan& plan, PlayerTeam side, int count) {
    const bool ours = side == PlayerTeam::PlayerTeam;
    const Vector3 line = ours ? plan.ourLine : plan.theirLine;
    const Vector3 facing = flatUnit(plan.meeting - line);
    const Vector3 across{facing.z, 0, -facing.x};
    for (int i = 0; i < count; ++i) {
        const float slot = float(i) - float(count - 1) / 2;
        SquadPlacement p;
        p.position = line + across * (slot * kSpacing);
        p.yaw = yawOf(facing);
        // Half rush, half hold and use the cover.
        p.tactics = i % 2 == 0 ? AItype::Followplayer : AItype::Tacticalplayer;
        p.patrol = plan.meeting + across * (slot * kSpacing / 2);
        CreateAIplayer& spawner =
            buildSquadSpawner(arena, fmt::format("{}_{}", ours ? "PlayerTeam" : "AITeam", i + 1), p);
        spawner._Currentplayerteamtype = side;
    }
}

GameObject& buildArena(GameObject& parent, const ArenaPlan& plan) {
    engine::World& w = parent.world();
    GameObject& arena = w.createObject(plan.name, &parent);
    const Vector3 axis = flatUnit(plan.theirLine - plan.ourLine);
    // The player stands behind the middle of his line, looking at the enemy.
    GameObject& start = w.createObject("StartPoint", &arena);
    start.transform().setPositionAndRotation(plan.ourLine - axis * 6.0f, engine::math::euler(0, yawOf(axis), 0));
    start.addComponent<Setplayerposition>();
    // Enough spawners for the largest sides, six a side with the player.
    buildSide(arena, plan, PlayerTeam::AIplayerTeam, Teammodehandler::kMaxTeamSize);
    buildSide(arena, plan, PlayerTeam::PlayerTeam, Teammodehandler::kMaxTeamSize - 1);
    for (size_t i = 0; i < plan.crates.size(); ++i) buildCrate(arena, fmt::format("TeamCrate{}", i + 1), plan.crates[i], axis);
    // A long match outlasts the rifle's magazine and reserve: behind his own
    // line, out of reach of where he starts, the player finds more rounds
    // and a first-aid pack.
    GameObject& pickups = w.createObject("Pickups", &arena);
    const Vector3 across{axis.z, 0, -axis.x};
    const Vector3 lift{0, 0.5f, 0};
    const PickupPlacement kit[] = {
        {CollectlableObject::Ammo, plan.ourLine - axis * 10.0f + across * 8.0f + lift},
        {CollectlableObject::Ammo, plan.ourLine - axis * 10.0f - across * 8.0f + lift},
        {CollectlableObject::Ammo, plan.ourLine - axis * 16.0f + lift},
        {CollectlableObject::Health, plan.ourLine - axis * 16.0f + across * 8.0f + lift},
    };
    int n = 0;
    for (const PickupPlacement& p : kit) buildPickup(pickups, p, ++n);
    arena.setActive(false);
    return arena;
}

// ---- the team pages -------------------------------------------------------------------------

engine::Button& buttonTo(GameObject& parent, UIcontrol& c, const std::string& name, const std::string& caption,
                         Vector2 at, const char* operation) {
    engine::Button& b = ui::button(parent, name, caption, at);
    b.onClick.addPersistent(engine::Ref<engine::Object>(&c), operation);
    return b;
}

engine::Text& label(GameObject& parent, const std::string& name, Vector2 at, Vector2 size = {400, 60}, int font = 28) {
    return ui::text(parent, name, "", at, size, font);
}

void buildTargetPopup(GameObject& hud, UIcontrol& c) {
    GameObject& popup = ui::page(hud, "Teamtargetpopup");
    c.Teamtargetpopup = &popup;
    ui::image(popup, "Backdrop", "TeamPopupBackdrop", {0, 0}, {900, 560});
    ui::text(popup, "Title", "TEAM DEATHMATCH", {0, 220}, {700, 80}, 44);
    c.TeamTargettext = &label(popup, "TeamTargettext", {0, 100}, {800, 60}, 34);
    c.TeamUnlimitedtargettext =
        &ui::text(popup, "TeamUnlimitedtargettext", "TAKE DOWN ENEMIES AS MUCH AS POSSIBLE", {0, 100}, {800, 60}, 34);
    c.Teamcapacity = &label(popup, "Teamcapacity", {0, 20}, {800, 60});
    c.Totaltimervalue = &label(popup, "Totaltimervalue", {0, -50}, {800, 60});
    buttonTo(popup, c, "CloseButton", "START", {0, -200}, "Closeteamtargetpopup");
}

void buildScore(UIcontrol& c) {
    GameObject& set = *c.Teammodetargetset;
    ui::text(set, "TeamACaption", "YOUR TEAM", {-60, 20}, {120, 24}, 16);
    c.TeamAkillscounttext = &label(set, "TeamAkillscounttext", {-60, -10}, {120, 36});
    ui::text(set, "TeamBCaption", "ENEMY TEAM", {60, 20}, {120, 24}, 16);
    c.TeamBkillscountext = &label(set, "TeamBkillscountext", {60, -10}, {120, 36});
}

void buildRespawnCountdown(GameObject& hud, UIcontrol& c) {
    GameObject& set = ui::element(hud, "Playerrespawntimerset", {0, 120}, {420, 140}, false);
    c.Playerrespawntimerset = &set;
    engine::Image& ring = ui::image(set, "Playerrespawnimg", "RespawnRing", {0, 20}, {90, 90});
    ring.raycastTarget = false;
    c.Playerrespawnimg = &ring;
    c.Playerrespawntext = &label(set, "Playerrespawntext", {0, -50}, {420, 50});
}

// One column of the statistics: six rows, the sixth of the player's team is the player.
std::vector<engine::Ref<engine::Text>> column(GameObject& table, const std::string& name, float x) {
    std::vector<engine::Ref<engine::Text>> rows;
    for (int row = 0; row < Teammodehandler::kMaxTeamSize; ++row)
        rows.push_back(&label(table, fmt::format("{}{}", name, row + 1), {x, 120 - 45.0f * float(row)}, {180, 40}, 24));
    return rows;
}

void buildResultPages(GameObject& hud, UIcontrol& c) {
    GameObject& pre = ui::page(hud, "Teamprelevelstatsset");
    c.Teamprelevelstatsset = &pre;
    GameObject& victory = ui::page(pre, "Prelevelvictorypage");
    ui::text(victory, "Title", "VICTORY", {0, 60}, {700, 120}, 72);
    c.Prelevelvictorypage = &victory;
    GameObject& defeat = ui::page(pre, "Preleveldefeatpage");
    ui::text(defeat, "Title", "DEFEAT", {0, 60}, {700, 120}, 72);
    c.Preleveldefeatpage = &defeat;

    GameObject& page = ui::page(hud, "Teammodepage");
    c.Teammodepage = &page;
    if (!engine::SpriteRegistry::contains("ResultPage")) engine::SpriteRegistry::add("ResultPage", {1280, 720});
    page.addComponent<engine::Image>()->sprite = "ResultPage";
    c.Statsimgs = {"TeamVictoryTitle", "TeamDefeatTitle"};
    for (const std::string& sprite : c.Statsimgs)
        if (!engine::SpriteRegistry::contains(sprite)) engine::SpriteRegistry::add(sprite, {520, 90});
    c.Teammodestatsimg = &ui::image(page, "Teammodestatsimg", c.Statsimgs[0], {0, 300}, {520, 90});
    c.AIteameliminatedimg = &ui::text(page, "AIteameliminatedimg", "ENEMY TEAM ELIMINATED", {0, 230}, {700, 50}, 30).gameObject();
    c.Playerteameliminatedimg =
        &ui::text(page, "Playerteameliminatedimg", "YOUR TEAM ELIMINATED", {0, 230}, {700, 50}, 30).gameObject();

    GameObject& ours = ui::element(page, "PlayerTeamTable", {-320, 0}, {600, 360});
    ui::text(ours, "Caption", "YOUR TEAM      KILLS   DEATHS", {0, 170}, {600, 40}, 24);
    c.Playerteammemberstext = column(ours, "Name", -180);
    c.Playerkillcountext = column(ours, "Kills", 60);
    c.Playerdeathcountext = column(ours, "Deaths", 200);
    c.Totalplayerkillstext = &label(ours, "Totalplayerkillstext", {60, -170}, {180, 40});
    GameObject& theirs = ui::element(page, "AITeamTable", {320, 0}, {600, 360});
    ui::text(theirs, "Caption", "ENEMY TEAM     KILLS   DEATHS", {0, 170}, {600, 40}, 24);
    c.AIPlayerteammemberstext = column(theirs, "Name", -180);
    c.AIPlayerkillcountext = column(theirs, "Kills", 60);
    c.AIPlayerdeathcountext = column(theirs, "Deaths", 200);
    c.TotalAIplayerkillstext = &label(theirs, "TotalAIplayerkillstext", {60, -170}, {180, 40});

    // NEXT after a victory, RETRY after a defeat: both go back to the menu.
    engine::Button& next = buttonTo(page, c, "NextButton", "NEXT", {0, -270}, "Clickedonvictorynextpage");
    c.Buttontext = next.gameObject().transform().find("Text")->gameObject().getComponent<engine::Text>();
}

void buildTeamPages(UIcontrol& c) {
    GameObject& hud = c.Allcontrols->transform().parent()->gameObject();
    buildTargetPopup(hud, c);
    buildScore(c);
    buildRespawnCountdown(hud, c);
    buildResultPages(hud, c);
}

}  // namespace

const std::array<Teamodedetails, Teammodehandler::kTeamLevels>& teamLevelTable() { return kTeamLevelTable; }

const std::vector<std::string>& teamPlayerNames() { return kTeamPlayerNames; }

void fillTeamLoadingLists(Loadinganim& loading) {
    loading.TotalteamcapacityNew.clear();
    loading.TotaltimeNew.clear();
    loading.TotalteamtargetNew.clear();
    for (const Teamodedetails& row : kTeamLevelTable) {
        loading.TotalteamcapacityNew.push_back(row.Maxnumberofplayers);
        loading.TotaltimeNew.push_back(row.Timervalue);
        loading.TotalteamtargetNew.push_back(row.Teamtarget);
    }
}

void buildTeamMatch(engine::World& w, UIcontrol& controller) {
    buildTeamPages(controller);

    GameObject& root = w.createObject("Teammodehandler");
    // Built whole before it comes alive: its set-up needs every field.
    root.setActive(false);
    auto* match = root.addComponent<Teammodehandler>();
    GameObject& arenas = w.createObject("TeamArenas", &root);
    for (const ArenaPlan& plan : kArenas) match->Allteammodelevels.push_back(&buildArena(arenas, plan));
    match->Teammodeleveldetails.assign(kTeamLevelTable.begin(), kTeamLevelTable.end());
    match->Allusernames = kTeamPlayerNames;
    for (size_t i = 0; i < std::size(kRespawnPoints); ++i) {
        GameObject& point = w.createObject(fmt::format("RespawnPoint{}", i + 1), &root);
        point.transform().setPosition(kRespawnPoints[i]);
        // The designer's marker in the editor; hidden in play.
        point.addComponent<engine::MeshRenderer>()->mesh = "RespawnMarker";
        match->Respawnpositions.push_back(&point);
    }
    root.setActive(true);
}

}  // namespace content
