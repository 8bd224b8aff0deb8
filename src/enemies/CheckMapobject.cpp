/*
 * Keeps a soldier's map icon, floating label and health bar up to date. onFirstRun detaches the
 * icon, finds the player and sets labels and colour for the current mode; onLateFrame then
 * recomputes the icon's place and turns the labels each frame. Mode flags come from UIcontrol and
 * Menupage, while the number, the hit flag and the kill timer come from the soldier's
 * SoldierHealth, looked up afresh by health(). onDestroy removes the detached icon.
 */
#include "enemies/CheckMapobject.h"

#include <exception>
#include <string>

#include "enemies/AIproperties.h"
#include "enemies/SoldierHealth.h"
#include "menus/Menupage.h"
#include "mission/UIcontrol.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/playercontroller.h"

using engine::Vector3;

namespace {

// Radius of the mini-map's circle around the player, units.
constexpr float kMapRadius = 50;
constexpr float kIconScale = 10;

const engine::Color kGreen{0, 1, 0, 1};
const engine::Color kRed{1, 0, 0, 1};
const engine::Color kCyan{0, 1, 1, 1};

// Drops the height, so that distances and directions built from the result are purely horizontal.
Vector3 ground(const Vector3& v) { return {v.x, 0, v.z}; }

// Accepts a label of either kind: the 3-D text wins if both are present, and an object with
// neither is left unchanged.
void showText(engine::GameObject& o, const std::string& text) {
    if (auto* mesh = o.getComponent<engine::TextMesh>()) mesh->text = text;
    else if (auto* ui = o.getComponent<engine::Text>()) ui->text = text;
}

}  // namespace

ENGINE_CLASS_TABLE(CheckMapobject, b.field("Playerobj", &CheckMapobject::Playerobj)
                                       .field("Iconobj", &CheckMapobject::Iconobj)
                                       .field("DontChecknow", &CheckMapobject::DontChecknow)
                                       .field("Nametext", &CheckMapobject::Nametext)
                                       .field("_playerref", &CheckMapobject::_playerref)
                                       .field("MiniMap", &CheckMapobject::MiniMap)
                                       .field("AiRandomTextObject", &CheckMapobject::AiRandomTextObject)
                                       .field("playerpos", &CheckMapobject::playerpos)
                                       .field("newpos", &CheckMapobject::newpos)
                                       .field("rot", &CheckMapobject::rot)
                                       .field("Newdir", &CheckMapobject::Newdir)
                                       .field("Nametextrot", &CheckMapobject::Nametextrot)
                                       .field("currentpos", &CheckMapobject::currentpos)
                                       .field("Mappos", &CheckMapobject::Mappos)
                                       .field("healthbarpos", &CheckMapobject::healthbarpos)
                                       .field("Healthbartransform", &CheckMapobject::Healthbartransform)
                                       .field("Healthbarimg", &CheckMapobject::Healthbarimg)
                                       .field("Usernametext", &CheckMapobject::Usernametext)
                                       .op("ChangeMapColor", &CheckMapobject::ChangeMapColor)
                                       .op("ActivateTimer", &CheckMapobject::ActivateTimer))

SoldierHealth* CheckMapobject::health() const {
    // Looks upward first, so a health component on this object's parents is preferred to one
    // further down. The result may be null, and callers check for it.
    if (SoldierHealth* h = gameObject().getComponentInParent<SoldierHealth>()) return h;
    return gameObject().getComponentInChildren<SoldierHealth>(true);
}

void CheckMapobject::onFirstRun() {
    if (engine::GameObject* icon = Iconobj.get()) {
        icon->transform().setPosition(transform().position());
        // The icon lives on the map, not on the soldier: it must not turn
        // and tilt with the body.
        icon->transform().setParent(nullptr);
        // Set after the detach: without a parent the local scale is the world scale, so the icon's
        // size does not depend on the soldier's own.
        icon->transform().setLocalScale(Vector3{kIconScale});
        MiniMap = icon->getComponent<engine::SpriteRenderer>();
        const auto& children = icon->transform().children();
        if (!children.empty()) AiRandomTextObject = &children.front()->gameObject();
    }
    if (playercontroller* player = playercontroller::Obj.get()) {
        _playerref = player;
        Playerobj = &player->gameObject();
    }

    const SoldierHealth* h = health();
    if (engine::GameObject* label = Nametext.get()) {
        // Outside the serial-target mode the label starts hidden; ActivateTimer can switch it on
        // later.
        label->setActive(UIcontrol::isSerialAiTarget);
        if (UIcontrol::isSerialAiTarget && h) showText(*label, std::to_string(h->AiRandomNumber));
    }
    // Without an AIproperties above, the icon keeps its own colour and the name and health bar
    // stay as the scene set them.
    const AIproperties* soldier = gameObject().getComponentInParent<AIproperties>();
    if (!soldier) return;
    if (engine::SpriteRenderer* mark = MiniMap.get())
        mark->color = soldier->AIteamtype == Teamtype::Playerteam ? kGreen : kRed;
    if (Menupage::IsSolomode) {
        if (Usernametext) Usernametext->setActive(false);
        if (Healthbartransform) Healthbartransform->setActive(false);
    } else if (Usernametext) {
        showText(*Usernametext, soldier->gameObject().name());
    }
}

void CheckMapobject::onLateFrame() {
    // With no player found there is no centre to measure from, so the whole update is skipped.
    if (DontChecknow || !Playerobj) return;
    try {
        const SoldierHealth* h = health();
        const bool hit = h && h->isHitBullet;
        // Runs on every frame while the hit flag is set, which keeps the displayed number in step
        // with AiKillTimer.
        if (UIcontrol::isKillAiWithinTime && hit) ActivateTimer();

        // The map camera hangs high over the player; the map is flat, so the
        // circle is measured on the ground.
        const playercontroller* player = _playerref.get();
        const engine::GameObject* camera = player ? player->MapCamera.get() : nullptr;
        // The map camera's ground point is the centre; without a player reference or a camera, the
        // player's own position stands in.
        Mappos = ground(camera ? camera->transform().position() : Playerobj->transform().position());
        currentpos = transform().position();
        // Points from the soldier to the centre, which is why it is subtracted from Mappos below.
        Newdir = Mappos - ground(currentpos);
        // Example with the centre at x = 0: a soldier at x = 80 gives Newdir -80, cut to -50, so
        // the icon lands at x = 50. At x = 30 nothing is cut and the icon sits on the soldier's
        // ground point.
        if (engine::math::magnitude(Newdir) > kMapRadius) Newdir = engine::math::normalized(Newdir) * kMapRadius;
        newpos = Mappos - Newdir;
        newpos.y = 0;
        if (Iconobj) Iconobj->transform().setPosition(newpos);

        playerpos = Playerobj->transform().position();
        // In the timed mode the label turns only once the soldier has been hit, as it is not shown
        // by this class before then.
        if (engine::GameObject* label = Nametext.get();
            label && (UIcontrol::isSerialAiTarget || (UIcontrol::isKillAiWithinTime && hit))) {
            label->transform().lookAt(playerpos);
            Nametextrot = label->transform().eulerAngles();
        }
        if (!Menupage::IsSolomode && Healthbartransform) {
            healthbarpos = Healthbartransform->transform().position();
            // Aims the bar's forward axis from its own position at the player, with world up
            // keeping it from rolling.
            Healthbartransform->transform().setRotation(engine::math::lookRotation(playerpos - healthbarpos, engine::math::kUp));
        }
    } catch (const std::exception& e) {
        // An exception ends only this frame's update: fields already written keep their new
        // values, and the next frame starts over.
        engine::Log::info("Check map Object exception ={}", e.what());
    }
}

// An icon that still has a parent is not destroyed here.
void CheckMapobject::onDestroy() {
    // Detached when it first ran, the icon would outlive its soldier.
    if (engine::GameObject* icon = Iconobj.get(); icon && !icon->transform().parent()) world().destroy(*icon);
}

void CheckMapobject::ChangeMapColor() {
    engine::SpriteRenderer* mark = MiniMap.get();
    // MiniMap is filled by onFirstRun, so a call that comes earlier takes the sprite straight from
    // the icon.
    if (!mark && Iconobj) mark = Iconobj->getComponent<engine::SpriteRenderer>();
    if (mark) mark->color = kCyan;
}

void CheckMapobject::ActivateTimer() {
    // The mode is tested here as well as in onLateFrame, because this method is also registered as
    // an op and can be reached without that check.
    if (!UIcontrol::isKillAiWithinTime) return;
    engine::GameObject* label = Nametext.get();
    const SoldierHealth* h = health();
    if (!label || !h) return;
    // Needed because onFirstRun hides the label when the serial-target mode is off.
    label->setActive(true);
    showText(*label, std::to_string(h->AiKillTimer));
}
