// Every name the game calls or reads by name, held against the class tables
// of the real scenes: what is there must be there as written down (kind of
// field, number of arguments); what is still to come is listed as pending
// until its class or its first member arrives, and from then on must match
// in full. Names that differ only in case from another class's are flagged
// unless they are the intended ones.

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cctype>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/Content.h"
#include "enemies/AIproperties.h"
#include "enemies/CheckMapobject.h"
#include "enemies/HitBox.h"
#include "enemies/SoldierHealth.h"
#include "enemies/SquadSoldierContract.h"
#include "menus/LevelselectionPage.h"
#include "mission/UIcontrol.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/SceneManager.h"
#include "platform/core/StaticRegistry.h"
#include "platform/core/World.h"
#include "state/NameContract.h"
#include "enemies/Teammodehandler.h"
#include "support/GameFixture.h"

using contract::Contract;
using contract::Kind;
using contract::Member;
using contract::Status;

namespace {

const Contract* const kContracts[] = {
    &squadsoldier::kSoldier,
    &squadsoldier::kMapMarker,
    &squadsoldier::kHitBoxContract,
    &squadsoldier::kHealth,
};

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// The class tables of every component the scenes build, by class name.
struct SeenClasses {
    std::map<std::string, const engine::ClassInfo*> byName;

    void collect(const engine::GameObject& o) {
        for (const auto& c : o.components())
            for (const engine::ClassInfo* info = &c->classInfo(); info; info = info->base()) byName[info->name()] = info;
        for (const engine::Transform* child : o.transform().children()) collect(child->gameObject());
    }
    const engine::ClassInfo* find(const std::string& name) const {
        if (auto it = byName.find(name); it != byName.end()) return it->second;
        return engine::ClassInfo::find(name);
    }
};

struct Finding {
    bool present = false;
    std::string problem;  // present but not as written down
};

Finding check(const Contract& c, const Member& m, const SeenClasses& seen) {
    Finding f;
    if (m.kind == Kind::Static) {
        const std::string name = fmt::format("{}.{}", c.owner, m.name);
        const engine::StaticEntry* e = engine::StaticRegistry::find(name);
        f.present = e != nullptr;
        if (e && e->typeName != m.type) f.problem = fmt::format("static {} is a {}, not a {}", name, e->typeName, m.type);
        return f;
    }
    if (m.kind == Kind::StaticOperation) {
        const std::string name = fmt::format("{}.{}", c.owner, m.name);
        const engine::StaticOperationEntry* e = engine::StaticRegistry::findOperation(name);
        f.present = e != nullptr;
        if (e && e->arity != m.arity) f.problem = fmt::format("{} takes {} arguments, not {}", name, e->arity, m.arity);
        return f;
    }
    // A component found by its field: any class the scenes build that has it.
    std::vector<const engine::ClassInfo*> owners;
    if (*c.owner) {
        if (const engine::ClassInfo* info = seen.find(c.owner)) owners.push_back(info);
    } else {
        for (const auto& [name, info] : seen.byName) owners.push_back(info);
    }
    for (const engine::ClassInfo* info : owners) {
        if (m.kind == Kind::Field) {
            const engine::FieldInfo* field = info->findField(m.name);
            if (!field) continue;
            f.present = true;
            if (field->typeName != m.type)
                f.problem = fmt::format("{}.{} is a {}, not a {}", info->name(), m.name, field->typeName, m.type);
        } else {
            const engine::OperationInfo* op = info->findOperation(m.name);
            if (!op) continue;
            f.present = true;
            if (op->arity != m.arity)
                f.problem = fmt::format("{}.{} takes {} arguments, not {}", info->name(), m.name, op->arity, m.arity);
        }
    }
    return f;
}

// Every scene the game registers, each played for a moment, so the classes
// its objects use have their tables.
struct NameContracts : testsupport::GameFixture {
    SeenClasses seen;

    NameContracts() {
        content::registerAll();
        UIcontrol::isCareerMode = true;
        LevelselectionPage::CurrentLevel = 1;
        for (int index = 0; engine::SceneManager::findScene(index); ++index) {
            EXPECT_TRUE(world.scenes().load(index));
            driver.advanceFrames(2);
            for (engine::GameObject* root : world.roots()) seen.collect(*root);
        }
        // The classes that hold the checked names today, whether or not a scene builds them.
        for (const engine::ClassInfo* info :
             {&UIcontrol::staticClassInfo(), &Teammodehandler::staticClassInfo(), &AIproperties::staticClassInfo(),
              &CheckMapobject::staticClassInfo(), &SoldierHealth::staticClassInfo(), &HitBox::staticClassInfo()})
            seen.byName[info->name()] = info;
    }
};

}  // namespace

TEST_F(NameContracts, EachNameIsThereAsWrittenOrPendingAsAWhole) {
    ASSERT_GE(seen.byName.size(), 20u) << "the scenes were built";
    std::vector<std::string> pending;
    for (const Contract* c : kContracts) {
        SCOPED_TRACE(c->what);
        std::vector<std::string> missing;
        std::vector<std::string> problems;
        int present = 0;
        for (const Member& m : c->members) {
            const Finding f = check(*c, m, seen);
            present += f.present;
            if (!f.present) missing.push_back(m.name);
            if (!f.problem.empty()) problems.push_back(f.problem);
        }
        EXPECT_TRUE(problems.empty()) << fmt::format("{}", fmt::join(problems, "; "));

        const bool ownerArrived = c->status == Status::ClassToCome && *c->owner && seen.find(c->owner) != nullptr;
        switch (c->status) {
            case Status::Checked:
                EXPECT_TRUE(missing.empty()) << "missing: " << fmt::format("{}", fmt::join(missing, ", "));
                break;
            case Status::ClassToCome:
            case Status::MembersToCome:
                if (present == 0 && !ownerArrived) {
                    pending.push_back(fmt::format("{} ({})", c->what, *c->owner ? c->owner : "found by field"));
                    break;
                }
                // It has arrived: in full, and then it is checked for good.
                EXPECT_TRUE(missing.empty()) << c->what << " has arrived without "
                                             << fmt::format("{}", fmt::join(missing, ", "));
                ADD_FAILURE() << c->what << " has arrived: mark its contract Status::Checked";
                break;
        }
    }
    // The pending contracts, for whoever writes those classes.
    RecordProperty("pending", fmt::format("{}", fmt::join(pending, "; ")));
    std::cout << "pending name contracts: " << fmt::format("{}", fmt::join(pending, "; ")) << "\n";
}

TEST_F(NameContracts, NamesDifferingOnlyInCaseAreTheIntendedOnes) {
    // "Class.member" for every name read by name, and for every member of the
    // classes the scenes build: a by-name read that differs from one of those
    // only in case would silently miss.
    std::map<std::string, std::set<std::string>> byLowerName;  // lower-case name -> "Class.Name"
    auto add = [&](const std::string& owner, const std::string& name) {
        byLowerName[lower(name)].insert(owner + "." + name);
    };
    std::set<std::string> contractNames;
    for (const Contract* c : kContracts)
        for (const Member& m : c->members) {
            const std::string owner = *c->owner ? c->owner : "(any)";
            add(owner, m.name);
            contractNames.insert(lower(m.name));
        }
    for (const auto& [name, info] : seen.byName) {
        for (const engine::FieldInfo* f : info->allFields()) add(info->name(), f->name);
        for (const engine::OperationInfo* o : info->allOperations()) add(info->name(), o->name);
    }

    std::set<std::pair<std::string, std::string>> intended;
    for (const contract::CaseTwin& t : contract::kIntendedCaseTwins) intended.insert({t.first, t.second});

    std::set<std::pair<std::string, std::string>> found;
    for (const auto& [key, qualified] : byLowerName) {
        if (!contractNames.count(key)) continue;
        for (const std::string& a : qualified)
            for (const std::string& b : qualified) {
                if (a >= b) continue;
                const std::string memberA = a.substr(a.find('.') + 1), memberB = b.substr(b.find('.') + 1);
                if (memberA == memberB) continue;  // the same spelling on two classes is no trap
                found.insert({a, b});
                EXPECT_TRUE(intended.count({a, b}) || intended.count({b, a}))
                    << a << " and " << b << " differ only in case; write it down if it is meant";
            }
    }
    for (const auto& [a, b] : intended)
        EXPECT_TRUE(found.count({a, b}) || found.count({b, a})) << a << " / " << b << " no longer both exist";
}

// The list itself: a contract that checks nothing or names a member twice
// is a mistake in the list, not in the class.
TEST(NameContractList, EveryContractNamesItsMembersOnce) {
    for (const Contract* c : kContracts) {
        SCOPED_TRACE(c->what);
        ASSERT_FALSE(c->members.empty());
        std::set<std::string> names;
        for (const Member& m : c->members) {
            EXPECT_TRUE(names.insert(m.name).second) << m.name << " twice";
            if (m.kind != Kind::Operation && m.kind != Kind::StaticOperation) {
                EXPECT_NE(m.type, nullptr) << m.name << " has no kind";
            }
            if (m.kind == Kind::Static || m.kind == Kind::StaticOperation) {
                EXPECT_TRUE(*c->owner) << "a static needs its class";
            }
        }
    }
}
