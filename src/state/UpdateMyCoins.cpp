/*
 * Writes the stored coin balance to a text when the component first runs and again whenever
 * UpdateCoins is called, reading it anew from StoreManager each time.
 */
#include "state/UpdateMyCoins.h"

#include <string>

#include "platform/core/StaticRegistry.h"
#include "state/StoreManager.h"

engine::Ref<UpdateMyCoins> UpdateMyCoins::Obj;

namespace {
ENGINE_STATIC_FIELD(UpdateMyCoins, Obj);
}

ENGINE_CLASS_TABLE(UpdateMyCoins, b.field("CoinsTxt", &UpdateMyCoins::CoinsTxt).op("UpdateCoins", &UpdateMyCoins::UpdateCoins))

void UpdateMyCoins::onCreate() { Obj = this; }

void UpdateMyCoins::onFirstRun() { UpdateCoins(); }

void UpdateMyCoins::UpdateCoins() {
    if (engine::Text* text = CoinsTxt.get()) text->text = std::to_string(StoreManager::GET_COINS());
}
