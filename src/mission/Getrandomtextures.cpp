#include "mission/Getrandomtextures.h"

#include "platform/core/Random.h"

ENGINE_CLASS_TABLE(Getrandomtextures, b.field("Objtoassignmat", &Getrandomtextures::Objtoassignmat)
                                          .field("Allmat", &Getrandomtextures::Allmat))

void Getrandomtextures::onFirstRun() {
    // With nothing to choose from the character keeps the look it was built with.
    if (!Objtoassignmat || Allmat.empty()) return;
    Objtoassignmat->material = Allmat[size_t(engine::Random::range(0, int(Allmat.size())))];
}
