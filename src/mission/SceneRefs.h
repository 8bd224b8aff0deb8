#pragma once
// The mission controller's scene references may be left empty by a scene
// that lacks the object; these do nothing then, so each call site does not
// repeat the test.

#include <string>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace scenerefs {

inline void setActive(const engine::Ref<engine::GameObject>& o, bool on) {
    if (o) o->setActive(on);
}
inline void setText(const engine::Ref<engine::Text>& t, std::string value) {
    if (t) t->setText(std::move(value));
}
inline bool isActive(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }

}  // namespace scenerefs
