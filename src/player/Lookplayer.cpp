/*
 * Late in each frame, turns its object to face the player, taking pitch and yaw from the direction
 * between them and keeping its own roll. The player is looked up once, on the first run; with no
 * player object the rotation is left alone.
 */
#include "player/Lookplayer.h"

#include "player/playercontroller.h"

ENGINE_CLASS_TABLE(Lookplayer, b.field("Playerobj", &Lookplayer::Playerobj)
                                   .field("Newdir", &Lookplayer::Newdir)
                                   .field("Nametextrot", &Lookplayer::Nametextrot))

void Lookplayer::onFirstRun() {
    if (playercontroller* p = playercontroller::Obj.get()) Playerobj = &p->gameObject();
}

void Lookplayer::onLateFrame() {
    engine::GameObject* player = Playerobj.get();
    if (!player) return;
    engine::Transform& t = transform();
    Newdir = player->transform().position() - t.position();
    // Standing on the player's own point there is no way to face.
    if (engine::math::sqrMagnitude(Newdir) < engine::math::kEpsilon) return;
    Nametextrot = engine::math::eulerAngles(engine::math::lookRotation(Newdir));
    t.setEulerAngles({Nametextrot.x, Nametextrot.y, t.eulerAngles().z});
}
