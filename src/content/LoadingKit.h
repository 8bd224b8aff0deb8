#pragma once
// The two loading screens a scene can carry, built the same way wherever a
// designer drops them: the overlay whose loading component starts the load of
// the scene named in `Loadinganim.Levelname` when it is shown, and the page
// with a timed bar that only tells the player something is happening.

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Text;
class World;
}  // namespace engine
class LoadingPage;
class Loadinganim;

namespace content {

struct LoadingOverlay {
    engine::GameObject& set;  // show it to start the load
    engine::Text& tip;        // one of the scene's tips, chosen by whoever leaves
};

// On a canvas of its own above every page of the scene, so nothing can be
// pressed while the next scene loads. Hidden until someone leaves.
LoadingOverlay buildLoadingOverlay(engine::World& world);

// What a team match asks of the player, on any screen that carries a
// loading component; hidden until that component shows it in team mode.
void buildTeamLoadingDetails(engine::GameObject& screen, Loadinganim& loading);

// Hidden until opened; the bar starts empty.
LoadingPage& buildLoadingPage(engine::GameObject& parent);

// Tips shown on a level's loading overlay on the way out.
const std::vector<std::string>& levelLoadingTips();

}  // namespace content
