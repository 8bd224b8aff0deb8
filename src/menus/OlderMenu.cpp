/*
 * Lets pop-ups work the older menu's main page without knowing its class. Each call looks the page
 * up afresh through its registered static, then reads the wanted members by name and changes what
 * they refer to. A missing page, or a member that is null or of another type, makes that step do
 * nothing.
 */
#include "menus/OlderMenu.h"

#include <optional>
#include <string>
#include <string_view>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/FieldByName.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace oldermenu {

namespace {
engine::Component* mainPage() { return engine::componentOfStatic("Menupage.Obj"); }

template <class T>
T* reference(engine::Component& page, std::string_view field) {
    // The cast gives null for an object of another type, so callers test only for null.
    return dynamic_cast<T*>(engine::readReferenceField(page, field));
}

void mute(engine::Component& page, std::string_view field, bool on) {
    if (auto* source = reference<engine::AudioSource>(page, field)) source->mute = on;
}
}  // namespace

void PlayClick() {
    if (engine::Component* page = mainPage()) page->call("Playbuttonsound");
}

void ShowFade() {
    if (engine::Component* page = mainPage())
        if (auto* fade = reference<engine::GameObject>(*page, "Fadeobj")) fade->setActive(true);
}

void ShowUpgradeBackground(const engine::Color& colour) {
    engine::Component* page = mainPage();
    if (!page) return;
    if (auto* background = reference<engine::Image>(*page, "Bgimage")) {
        // If the field cannot be read, the image keeps the sprite it has.
        if (std::optional<std::string> sprite = engine::readField<std::string>(*page, "Upgradebg"))
            background->setSprite(*sprite);
        background->gameObject().setActive(false);
    }
    if (auto* animation = reference<engine::Animator>(*page, "Bganim")) {
        animation->setEnabled(true);
        if (auto* image = animation->getComponent<engine::Image>()) image->colour = colour;
    }
    // Only the mute flags change over; neither source is started or stopped here.
    mute(*page, "AudiosourceMenu", true);
    mute(*page, "Selectionaudiosource", false);
}

void ShowBackgroundImage() {
    if (engine::Component* page = mainPage())
        if (auto* background = reference<engine::Image>(*page, "Bgimage")) background->gameObject().setActive(true);
}

}  // namespace oldermenu
