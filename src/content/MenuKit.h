#pragma once
// The two menu systems the "Menu" scene can hold. The setting "menu.style"
// chooses one: "pages" (the page manager, the default) or "classic" (the
// older animated menu that leads to the "Ingame" scene).

namespace engine {
class GameObject;
class World;
}

namespace content {

inline constexpr const char* kMenuStyleSetting = "menu.style";
inline constexpr const char* kPageMenuStyle = "pages";
inline constexpr const char* kClassicMenuStyle = "classic";

// The page manager and its pages: main, game mode, level selection, gun
// shop, settings, loading.
void buildPageMenu(engine::World& world);
// The older menu: main page, mode, day/night and mission pages, the older
// gun page and settings pop-up.
void buildClassicMenu(engine::World& world);

// The rate-us and follow-us buttons along the bottom of a main page.
void buildFollowRow(engine::GameObject& parent);

}  // namespace content
