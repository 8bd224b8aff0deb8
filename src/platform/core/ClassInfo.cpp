/*
 * Holds the lookup side of the class tables. Each table links to its base, and lookups by name
 * walk that chain, while a separate map finds a whole table by class name. The map holds only
 * addresses, so a registered table must stay where it is for as long as lookups can happen.
 */
#include "platform/core/ClassInfo.h"

#include <map>
#include <stdexcept>

namespace engine {
namespace {

// A local static is built on first use, so a table may register during static initialisation of
// another source file.
std::map<std::string, const ClassInfo*, std::less<>>& classes() {
    static std::map<std::string, const ClassInfo*, std::less<>> map;
    return map;
}

}  // namespace

ClassInfo::ClassInfo(std::string name, const ClassInfo* base, const std::type_info* type, uint8_t frameCallbacks)
    : name_(std::move(name)), base_(base), type_(type), frameCallbacks_(frameCallbacks) {
    if (!base_) return;
    // A base at depth 1 has ancestors_[0] filled; a class on it gets depth 2, copies that slot and
    // puts the base in ancestors_[1], which isA reads by depth.
    depth_ = base_->depth_ + 1;
    if (depth_ >= kMaxDepth)
        throw std::length_error("class " + name_ + " is nested deeper than " + std::to_string(kMaxDepth) + " levels");
    for (int d = 0; d < base_->depth_; ++d) ancestors_[d] = base_->ancestors_[d];
    ancestors_[base_->depth_] = base_;
}

const FieldInfo* ClassInfo::findField(std::string_view name) const {
    for (const ClassInfo* c = this; c; c = c->base_)
        for (const FieldInfo& f : c->fields_)
            if (f.name == name) return &f;
    return nullptr;
}

const OperationInfo* ClassInfo::findOperation(std::string_view name) const {
    for (const ClassInfo* c = this; c; c = c->base_)
        for (const OperationInfo& o : c->operations_)
            if (o.name == name) return &o;
    return nullptr;
}

std::vector<const FieldInfo*> ClassInfo::allFields() const {
    std::vector<const FieldInfo*> out;
    if (base_) out = base_->allFields();
    for (const FieldInfo& f : fields_) out.push_back(&f);
    return out;
}

std::vector<const OperationInfo*> ClassInfo::allOperations() const {
    std::vector<const OperationInfo*> out;
    if (base_) out = base_->allOperations();
    for (const OperationInfo& o : operations_) out.push_back(&o);
    return out;
}

const ClassInfo* ClassInfo::find(std::string_view name) {
    auto it = classes().find(name);
    return it == classes().end() ? nullptr : it->second;
}

namespace detail {

void registerClass(const ClassInfo& info) { classes()[info.name()] = &info; }

void startReturnedRoutine(Component& self, Routine routine, std::string_view name) {
    self.startRoutine(std::move(routine), name);
}

}  // namespace detail
}  // namespace engine
