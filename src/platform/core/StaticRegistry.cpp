/*
 * Keeps two process-wide tables keyed by name, one for static fields and one for static
 * operations. The registration objects' constructors fill them from static initialisers; callers
 * then look entries up by name, list the field names or put every registered field back to its
 * first value.
 */
#include "platform/core/StaticRegistry.h"

#include <map>

namespace engine {
namespace {

// Built on the first call, because registrations run in static initialisers of other .cpp files,
// whose order against this one is not fixed.
std::map<std::string, StaticEntry, std::less<>>& entries() {
    static std::map<std::string, StaticEntry, std::less<>> map;
    return map;
}

std::map<std::string, StaticOperationEntry, std::less<>>& operations() {
    static std::map<std::string, StaticOperationEntry, std::less<>> map;
    return map;
}

}  // namespace

void StaticRegistry::addOperation(StaticOperationEntry entry) {
    // Copied before the entry is moved from. A name registered twice keeps the later entry.
    std::string key = entry.name;
    operations()[key] = std::move(entry);
}

const StaticOperationEntry* StaticRegistry::findOperation(std::string_view name) {
    auto it = operations().find(name);
    return it == operations().end() ? nullptr : &it->second;
}

void StaticRegistry::add(StaticEntry entry) {
    // An entry written by hand (a static with a checked setter) still gets
    // the driver's accessors from its own text functions.
    if (!entry.access.toText) {
        entry.access.typeName = entry.typeName;
        entry.access.toText = entry.toText;
        entry.access.fromText = entry.fromText;
        if (entry.target) entry.access.target = entry.target;
    }
    std::string key = entry.name;
    entries()[key] = std::move(entry);
}

const StaticEntry* StaticRegistry::find(std::string_view name) {
    auto it = entries().find(name);
    return it == entries().end() ? nullptr : &it->second;
}

std::vector<std::string> StaticRegistry::names() {
    std::vector<std::string> out;
    for (auto& [k, v] : entries()) out.push_back(k);
    return out;
}

void StaticRegistry::resetAll() {
    for (auto& [k, v] : entries()) v.reset();
}

}  // namespace engine
