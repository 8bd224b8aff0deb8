#include "enemies/CheckMapobject.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "player/playercontroller.h"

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
                                       .field("Usernametext", &CheckMapobject::Usernametext))

void CheckMapobject::onFirstRun() {}
void CheckMapobject::onLateFrame() {}
