#pragma once
// A cross-promotion button: one of the maker's other games, with the picture
// the remote configuration downloaded for it, opening that game's page. It
// sits on a holder that is shown with its page; the button under it appears
// only when the more-games list is on and its picture has arrived, checked
// afresh every time the page comes up.

#include <array>
#include <cstdint>
#include <string>

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

// Which more-games entry a button shows.
enum class Games : int32_t { Game1 = 0, Game2 = 1, Game3 = 2, Game4 = 3, Game5 = 4 };

namespace engine {
template <>
struct EnumNames<Games> {
    static constexpr std::array<std::string_view, 5> names{"Game1", "Game2", "Game3", "Game4", "Game5"};
};
}  // namespace engine

class Internaladvertisement : public engine::Component {
    ENGINE_COMPONENT(Internaladvertisement, engine::Component)
public:
    static constexpr int kLinks = 5;

    // The button's picture; its object, which carries the button, is what
    // shows and hides.
    engine::Ref<engine::Image> Gameimage;
    Games Advertisementgames = Games::Game1;
    // Until the configuration lists the games, every entry is the store page
    // of another of the maker's games (the level list's first promoted game).
    std::array<std::string, kLinks> Gamenavigationlinks;
    int Gameindexvalue = 0;

    void onCreate() override;
    void onEnable() override;

    void Advertisementgamesbuttonclicked();

private:
    void hide();
    // The click is wired once: a page shown many times still opens one page per click.
    bool clickWired_ = false;
};
