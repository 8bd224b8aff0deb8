/*
 * Two one-shot switches run at creation, one showing an object and one hiding it; an unset
 * reference is skipped.
 */
#include "enemies/Enableobjectnow.h"

ENGINE_CLASS_TABLE(Enableobjectnow, b.field("Objecttobeenabled", &Enableobjectnow::Objecttobeenabled))
ENGINE_CLASS_TABLE(FadeScreen, b.field("Arrow", &FadeScreen::Arrow))

void Enableobjectnow::onCreate() {
    if (Objecttobeenabled) Objecttobeenabled->setActive(true);
}

void FadeScreen::onCreate() {
    if (Arrow) Arrow->setActive(false);
}
