/*
 * Shows one promoted game on a button and opens its link when clicked. Each onEnable reads the
 * lists held by AdManager, settles which entry this button stands for, copies the links and either
 * shows the picture or hides the button. The click works from that copy and Gameindexvalue, so it
 * opens what was chosen at the last enable, even if the hub's lists have changed since.
 */
#include "services/Internaladvertisement.h"

#include <algorithm>
#include <exception>

#include "menus/LevelselectionPage.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/World.h"
#include "platform/device/UrlOpener.h"
#include "platform/ui/Button.h"
#include "services/AdManager.h"

ENGINE_CLASS_TABLE(Internaladvertisement, b.field("Gameimage", &Internaladvertisement::Gameimage)
    .field("Advertisementgames", &Internaladvertisement::Advertisementgames)
    .field("Gameindexvalue", &Internaladvertisement::Gameindexvalue)
    .op("Advertisementgamesbuttonclicked", &Internaladvertisement::Advertisementgamesbuttonclicked))

void Internaladvertisement::onCreate() {
    // The game the level list promotes first, so both places agree.
    const std::string link = engine::Settings::current().getString(LevelselectionPage::kPromotedGame1);
    // Only empty entries are filled, so links set before creation stay.
    for (std::string& entry : Gamenavigationlinks)
        if (entry.empty()) entry = link;
}

void Internaladvertisement::hide() {
    if (Gameimage) Gameimage->gameObject().setActive(false);
}

void Internaladvertisement::onEnable() {
    AdManager* hub = AdManager::instance.get();
    if (!hub || hub->IsMoreGamesOn == 0) {
        hide();
        return;
    }
    try {
        if (hub->MgLinkToList.empty() || hub->MgImgList.empty()) {
            hide();
            return;
        }
        const int wanted = static_cast<int>(Advertisementgames);
        // A button set to Game3 wants index 2: with three links it gets 2, with only two it falls
        // back to 0 and shows the first game.
        Gameindexvalue = wanted < static_cast<int>(hub->MgLinkToList.size()) ? wanted : 0;
        // The document may list up to ten games; a button can name one of the first five.
        const std::size_t copied = std::min<std::size_t>(hub->MgLinkToList.size(), Gamenavigationlinks.size());
        // Entries past the copied ones keep what they had: with three links, slots 3 and 4 still
        // hold their earlier values.
        std::copy_n(hub->MgLinkToList.begin(), copied, Gamenavigationlinks.begin());

        const std::size_t slot = static_cast<std::size_t>(Gameindexvalue);
        // Links and pictures are separate lists and may differ in length, so the slot is checked
        // again here, and an empty picture name counts as not arrived.
        if (slot >= hub->MgImgList.size() || hub->MgImgList[slot].empty()) {
            engine::Log::error("------ MoreGame Image not loaded yet");
            hide();
            return;
        }
        if (!Gameimage) return;
        Gameimage->setSprite(hub->MgImgList[slot]);
        Gameimage->gameObject().setActive(true);
        if (!clickWired_) {
            if (auto* button = Gameimage->gameObject().getComponent<engine::Button>()) {
                button->onClick.addPersistent(engine::Ref<engine::Object>(this), "Advertisementgamesbuttonclicked");
                // Set only when a button was found, so a missing one is looked for again at the
                // next enable.
                clickWired_ = true;
            }
        }
    } catch (const std::exception& e) {
        engine::Log::error("--------- Internal Advertisement Got Error ={}", e.what());
    }
}

void Internaladvertisement::Advertisementgamesbuttonclicked() {
    // Gameindexvalue is a public field listed in the class table, so it is checked against the
    // array before it is used as a subscript.
    if (Gameindexvalue < 0 || Gameindexvalue >= kLinks) return;
    world().service<engine::UrlOpener>().open(Gamenavigationlinks[static_cast<std::size_t>(Gameindexvalue)]);
}
