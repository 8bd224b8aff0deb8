/*
 * Stores template builders by name for the whole process; a world looks one up when it first needs
 * that prototype.
 */
#include "platform/core/Templates.h"

#include <map>

namespace engine {
namespace {

std::map<std::string, TemplateBuilder, std::less<>>& registry() {
    static std::map<std::string, TemplateBuilder, std::less<>> templates;
    return templates;
}

}  // namespace

void Templates::registerTemplate(std::string name, TemplateBuilder builder) { registry()[std::move(name)] = std::move(builder); }

const TemplateBuilder* Templates::find(std::string_view name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : &it->second;
}

std::vector<std::string> Templates::names() {
    std::vector<std::string> out;
    for (auto& [k, v] : registry()) out.push_back(k);
    return out;
}

// Drops the builders only: prototypes a world has already built stay with it, while pointers
// returned by find go stale.
void Templates::clear() { registry().clear(); }

}  // namespace engine
