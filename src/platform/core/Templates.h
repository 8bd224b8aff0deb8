#pragma once
// Resources created from templates by name ("AIplayer1", "Chopper", a decal …).
// A template is a builder that fills an inactive prototype tree; each world
// builds a prototype on first use and clones it on every instantiation.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

using TemplateBuilder = std::function<void(GameObject& root)>;

class Templates {
public:
    static void registerTemplate(std::string name, TemplateBuilder builder);
    static const TemplateBuilder* find(std::string_view name);
    static std::vector<std::string> names();
    static void clear();
};

}  // namespace engine
