/*
 * Gathers the objects that carry an LODGroup under this root on the first run, then turns three
 * one-shot switches into actions on that list. onFrame clears a switch before acting on it, so
 * setting it once gives one pass. The list is not rebuilt later, so groups added after the first
 * run are not reached.
 */
#include "mission/Lodhandler.h"

#include <algorithm>
#include <string>

#include "platform/render/LODGroup.h"

ENGINE_CLASS_TABLE(Lodhandler, b.field("Alllodobjects", &Lodhandler::Alllodobjects)
                                   .field("Disableobjects", &Lodhandler::Disableobjects)
                                   .field("Disablelods", &Lodhandler::Disablelods)
                                   .field("Enablelods", &Lodhandler::Enablelods))

void Lodhandler::onFirstRun() {
    Alllodobjects.clear();
    for (engine::LODGroup* group : gameObject().getComponentsInChildren<engine::LODGroup>())
        Alllodobjects.emplace_back(&group->gameObject());
}

void Lodhandler::onFrame() {
    if (Disableobjects) {
        Disableobjects = false;
        for (const auto& o : Alllodobjects) {
            if (!o) continue;
            engine::Transform& t = o->transform();
            const int kept = std::min(t.childCount(), 2);
            // First both leading children go off, then those with "Low" in the name come back.
            // With "Tree_High" and "Tree_Low" only the second stays visible; a third child is left
            // as it was.
            for (int i = 0; i < kept; ++i) t.child(i)->gameObject().setActive(false);
            for (int i = 0; i < kept; ++i) {
                engine::GameObject& child = t.child(i)->gameObject();
                if (child.name().find("Low") != std::string::npos) child.setActive(true);
            }
        }
    }
    if (Disablelods) {
        Disablelods = false;
        setGroupsEnabled(false);
    }
    // Tested after Disablelods, so with both set in one frame the groups end up enabled.
    if (Enablelods) {
        Enablelods = false;
        setGroupsEnabled(true);
    }
}

void Lodhandler::setGroupsEnabled(bool on) {
    for (const auto& o : Alllodobjects)
        if (o)
            if (auto* group = o->getComponent<engine::LODGroup>()) group->setEnabled(on);
}
