#include "platform/core/ClassInfo.h"

#include <map>

namespace engine {
namespace {

std::map<std::string, const ClassInfo*, std::less<>>& classes() {
    static std::map<std::string, const ClassInfo*, std::less<>> map;
    return map;
}

}  // namespace

bool ClassInfo::isA(const ClassInfo& other) const {
    for (const ClassInfo* c = this; c; c = c->base_)
        if (c == &other) return true;
    return false;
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
