#include "app/Driver.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <istream>
#include <ostream>
#include <variant>

#include "platform/core/ClassInfo.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/StaticRegistry.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyCode.h"
#include "platform/input/ScriptedInput.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace app {

using engine::Component;
using engine::GameObject;
using engine::Object;

std::string driverText(const std::string& raw) {
    std::string out;
    for (char c : raw) {
        if (c == '\n') out += "\\n";
        else if (c == '\\') out += "\\\\";
        else out += c;
    }
    return out;
}

bool splitWords(const std::string& line, std::vector<std::string>& words, std::vector<bool>& quoted,
                std::string& error) {
    words.clear();
    quoted.clear();
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size()) break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < line.size()) {
                    char e = line[i++];
                    word += e == 'n' ? '\n' : e == 't' ? '\t' : e;
                } else {
                    word += c;
                }
            }
            if (!closed) {
                error = "a quoted string is not closed";
                return false;
            }
            words.push_back(word);
            quoted.push_back(true);
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
            words.push_back(word);
            quoted.push_back(false);
        }
    }
    return true;
}

std::string objectPath(const Object* o) {
    const GameObject* g = dynamic_cast<const GameObject*>(o);
    if (!g)
        if (auto* c = dynamic_cast<const Component*>(o)) g = &c->gameObject();
    if (!g) return "none";
    std::string path;
    for (const engine::Transform* t = &g->transform(); t; t = t->parent()) path = "/" + t->gameObject().name() + path;
    return path;
}

namespace {

// An argument as a named call or a message takes it.
engine::Value toValue(const std::string& word, bool quoted) {
    if (quoted) return engine::Value(word);
    if (word == "true") return engine::Value(true);
    if (word == "false") return engine::Value(false);
    double d;
    if (engine::text::parseDouble(word, d)) return engine::Value(d);
    float v[3];
    if (!word.empty() && word.front() == '(' && engine::text::parseFloats(word, v, 3))
        return engine::Value(engine::Vector3(v[0], v[1], v[2]));
    return engine::Value(word);
}

// A point's coordinate is a float; a larger double would turn into infinity.
bool fitsFloat(double d) { return std::fabs(d) <= double(std::numeric_limits<float>::max()); }

bool isGameObjectProperty(const std::string& n) {
    return n == "active" || n == "name" || n == "tag" || n == "layer" || n == "position" || n == "rotation" ||
           n == "scale";
}

// Built-in names that live on a component's field ("colour" is spelt both ways).
std::vector<std::string> fieldNamesFor(const std::string& n) {
    if (n == "colour") return {"colour", "color"};
    if (n == "color") return {"color", "colour"};
    return {n};
}

}  // namespace

struct Driver::Cursor {
    enum Kind { Nothing, ObjectNode, ComponentNode, ValueNode, ElementNode, PropertyNode } kind = Nothing;
    GameObject* object = nullptr;
    Component* component = nullptr;
    engine::ValueAccess value;
    std::string valueName;
    Component* owner = nullptr;                // the component whose field `value` is
    const engine::FieldInfo* field = nullptr;  // that field's entry in its class table
    size_t index = 0;
    std::string property;  // a built-in on `object` (or `component` for "enabled"/"count")
};

// The object a target names: itself, a component's object, or what a
// reference holds.
GameObject* Driver::objectOf(const Cursor& c) {
    if (c.kind == Cursor::ValueNode && c.value.isReference()) {
        Object* t = c.value.target();
        if (auto* comp = dynamic_cast<Component*>(t)) return &comp->gameObject();
        return dynamic_cast<GameObject*>(t);
    }
    return c.kind == Cursor::ObjectNode || c.kind == Cursor::ComponentNode ? c.object : nullptr;
}

Driver::Driver(engine::World& world, double frameTime) : world_(world), driver_(world, frameTime) {}

bool Driver::run(std::istream& in, std::ostream& out) {
    bool ok = true;
    std::string line;
    while (!quit_ && std::getline(in, line)) {
        ok &= execute(line, out);
        out.flush();
    }
    return ok;
}

bool Driver::resolve(const std::string& target, Cursor& c, std::string& error) const {
    c = Cursor{};
    std::vector<std::string> steps;
    if (!target.empty() && target.front() == '/') {
        std::vector<std::string> names;
        size_t start = 1;
        while (start <= target.size()) {
            size_t slash = target.find('/', start);
            names.push_back(target.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        // The last name may carry .steps after it.
        std::string& last = names.back();
        size_t dot = last.find('.');
        if (dot != std::string::npos) {
            std::string rest = last.substr(dot + 1);
            last.resize(dot);
            size_t s = 0;
            while (s <= rest.size()) {
                size_t d = rest.find('.', s);
                steps.push_back(rest.substr(s, d == std::string::npos ? std::string::npos : d - s));
                if (d == std::string::npos) break;
                s = d + 1;
            }
        }
        GameObject* g = nullptr;
        for (GameObject* r : world_.roots())
            if (r->name() == names[0]) {
                g = r;
                break;
            }
        for (size_t i = 1; g && i < names.size(); ++i) {
            engine::Transform* t = g->transform().find(names[i]);
            g = t ? &t->gameObject() : nullptr;
        }
        if (!g) {
            error = "no object " + target.substr(0, target.find('.'));
            return false;
        }
        c.kind = Cursor::ObjectNode;
        c.object = g;
    } else {
        std::vector<std::string> parts;
        size_t s = 0;
        while (s <= target.size()) {
            size_t d = target.find('.', s);
            parts.push_back(target.substr(s, d == std::string::npos ? std::string::npos : d - s));
            if (d == std::string::npos) break;
            s = d + 1;
        }
        if (parts.size() < 2) {
            error = "no static " + target + " (write Class.Field or /Object/Path)";
            return false;
        }
        const engine::StaticEntry* e = engine::StaticRegistry::find(parts[0] + "." + parts[1]);
        if (!e) {
            error = "no static " + parts[0] + "." + parts[1];
            return false;
        }
        c.kind = Cursor::ValueNode;
        c.value = e->access;
        c.valueName = e->name;
        steps.assign(parts.begin() + 2, parts.end());
    }
    for (const std::string& name : steps)
        if (!step(c, name, error)) return false;
    return true;
}

bool Driver::step(Cursor& c, const std::string& name, std::string& error) const {
    // A reference is followed before the next name applies.
    auto follow = [&](Object* target) -> bool {
        if (!target) {
            error = "reference " + c.valueName + " is empty (before " + name + ")";
            return false;
        }
        if (auto* g = dynamic_cast<GameObject*>(target)) {
            c = Cursor{};
            c.kind = Cursor::ObjectNode;
            c.object = g;
        } else {
            auto* comp = static_cast<Component*>(target);
            c = Cursor{};
            c.kind = Cursor::ComponentNode;
            c.component = comp;
            c.object = &comp->gameObject();
        }
        return true;
    };
    if (c.kind == Cursor::ValueNode && c.value.isReference()) {
        if (!follow(c.value.target())) return false;
    } else if (c.kind == Cursor::ElementNode) {
        if (!c.value.elementTarget) {
            error = c.valueName + "." + std::to_string(c.index) + " is not a reference";
            return false;
        }
        if (!follow(c.value.elementTarget(c.index))) return false;
    }

    if (c.kind == Cursor::ValueNode) {
        if (!c.value.count) {
            error = c.valueName + " has no " + name;
            return false;
        }
        if (name == "count") {
            c.kind = Cursor::PropertyNode;
            c.property = "count";
            return true;
        }
        long long i;
        if (!engine::text::parseInt(name, i) || i < 0 || size_t(i) >= c.value.count()) {
            error = fmt::format("{} has no element {} (it holds {})", c.valueName, name, c.value.count());
            return false;
        }
        c.kind = Cursor::ElementNode;
        c.index = size_t(i);
        return true;
    }

    if (c.kind == Cursor::ComponentNode) {
        if (name == "enabled") {
            c.kind = Cursor::PropertyNode;
            c.property = "enabled";
            return true;
        }
        for (const std::string& n : fieldNamesFor(name))
            if (const engine::FieldInfo* f = c.component->classInfo().findField(n)) {
                c.value = f->access(*c.component);
                c.valueName = c.component->classInfo().name() + "." + n;
                c.owner = c.component;
                c.field = f;
                c.kind = Cursor::ValueNode;
                return true;
            }
        // Anything else is asked of the component's object.
        c.kind = Cursor::ObjectNode;
        c.component = nullptr;
    }

    if (c.kind == Cursor::ObjectNode) {
        if (isGameObjectProperty(name)) {
            c.kind = Cursor::PropertyNode;
            c.property = name;
            return true;
        }
        if (Component* comp = c.object->getComponent(name)) {
            c.kind = Cursor::ComponentNode;
            c.component = comp;
            return true;
        }
        for (const std::string& n : fieldNamesFor(name))
            for (const auto& comp : c.object->components())
                if (const engine::FieldInfo* f = comp->classInfo().findField(n)) {
                    c.value = f->access(*comp);
                    c.valueName = comp->classInfo().name() + "." + n;
                    c.owner = comp.get();
                    c.field = f;
                    c.kind = Cursor::ValueNode;
                    return true;
                }
        error = objectPath(c.object) + " has no " + name;
        return false;
    }
    error = "nothing follows " + c.property;
    return false;
}

// The words of one command line, and where its answer goes.
struct Driver::Line {
    const std::vector<std::string>& w;
    const std::vector<bool>& q;
    std::ostream& out;

    bool fail(const std::string& message) const {
        out << "error: " << message << "\n";
        return false;
    }
    // A further word a command checks for itself (pref set's value).
    bool need(size_t n, std::string_view usage) const {
        if (w.size() >= n + 1) return true;
        return fail("usage: " + std::string(usage));
    }
};

std::span<const Driver::Command> Driver::commands() {
    // press, down and up share one usage line: they are one gesture, split.
    static const Command table[] = {
        {"load", "load SCENE", "load a scene by name or build index (and run the frame that switches)", 1, &Driver::loadCommand},
        {"scene", "scene", "print the active scene's name", 0, &Driver::sceneCommand},
        {"timescale", "timescale [VALUE]", "print or set the time scale", 0, &Driver::timescaleCommand},
        {"wait", "wait SECONDS", "run the game for that long", 1, &Driver::waitCommand},
        {"frames", "frames N", "run the game for that many frames", 1, &Driver::framesCommand},
        {"get", "get TARGET", "print the value", 1, &Driver::getCommand},
        {"set", "set TARGET VALUE", "set a value field, a static or a built-in property (a control's own setter when it has one)", 2, &Driver::setCommand},
        {"call", "call TARGET.OPERATION [ARG]", "run a named operation (or a static one); prints what it returns, if anything", 1, &Driver::callCommand},
        {"send", "send TARGET MESSAGE [ARG]", "send a message by name to an object", 2, &Driver::sendCommand},
        {"press", "press|down|up TARGET", "pointer down and up (or one of them) at the centre of a UI element", 1, &Driver::pointerCommand},
        {"down", "press|down|up TARGET", "pointer down and up (or one of them) at the centre of a UI element", 1, &Driver::pointerCommand},
        {"up", "press|down|up TARGET", "pointer down and up (or one of them) at the centre of a UI element", 1, &Driver::pointerCommand},
        {"key", "key KEY down|up", "press or release a key from the next frame on", 2, &Driver::keyCommand},
        {"touch", "touch FINGER PHASE X Y", "a touch of that finger (began, moved, stationary, ended, canceled) at pixel X Y", 4, &Driver::touchCommand},
        {"drag", "drag X0 Y0 X1 Y1 SECONDS [FINGER]", "a finger dragged from one point to the other; the game runs while it moves", 5, &Driver::dragCommand},
        {"pref", "pref get|set|has KEY [VALUE] [--string]", "read, write or test a key of the save", 2, &Driver::prefCommand},
        {"log", "log", "the diagnostic lines since the last log, one a line, each after its level", 0, &Driver::logCommand},
        {"quit", "quit", "stop reading", 0, &Driver::quitCommand},
    };
    return table;
}

const Driver::Command* Driver::findCommand(std::string_view name) {
    for (const Command& c : commands())
        if (c.name == name) return &c;
    return nullptr;
}

std::string Driver::help() {
    std::string out = "Commands, one a line:\n";
    std::string_view previous;
    for (const Command& c : commands()) {
        if (c.usage == previous) continue;
        previous = c.usage;
        out += fmt::format("  {:<40} {}\n", c.usage, c.does);
    }
    return out;
}

bool Driver::execute(const std::string& text, std::ostream& out) {
    std::vector<std::string> w;
    std::vector<bool> q;
    std::string error;
    const Line line{w, q, out};
    if (!splitWords(text, w, q, error)) return line.fail(error);
    if (w.empty() || w[0].front() == '#') return true;
    const Command* command = findCommand(w[0]);
    if (!command) return line.fail("unknown command " + w[0]);
    if (!line.need(command->words, command->usage)) return false;
    const bool ok = (this->*command->run)(line);
    keepLog();
    return saveWritten(line) && ok;
}

bool Driver::saveWritten(const Line& line) {
    // Between commands no frame is open, so anything unsaved is a commit that
    // failed; one more try, waiting for the lock, before calling it so.
    engine::PreferenceStore* store = engine::PreferenceStore::current();
    if (!store || store->saved() || store->commit()) return true;
    return line.fail("the save could not be written: " + store->describeUnsaved());
}

void Driver::keepLog() {
    for (const engine::LogLine& l : log_.lines()) kept_.push_back(l);
    log_.clear();
    while (kept_.size() > kLogLines) {
        kept_.pop_front();
        ++dropped_;
    }
}

void Driver::runFrames(long long frames) {
    constexpr long long kSlice = 1000;
    while (frames > 0 && !world_.quitRequested()) {
        const long long n = std::min(frames, kSlice);
        driver_.advanceFrames(n);
        frames -= n;
        keepLog();
    }
}

bool Driver::quitCommand(const Line&) {
    quit_ = true;
    return true;
}

bool Driver::sceneCommand(const Line& line) {
    line.out << world_.scenes().activeSceneName() << "\n";
    return true;
}

bool Driver::timescaleCommand(const Line& line) {
    const auto& w = line.w;
    if (w.size() == 1) {
        line.out << fmt::format("{}", world_.timeScale()) << "\n";
        return true;
    }
    double s;
    if (!engine::text::parseDouble(w[1], s) || s < 0) return line.fail("timescale " + w[1] + " is not a number of 0 or more");
    if (s > kMaxTimeScale) return line.fail(fmt::format("timescale {} is above the maximum of {}", w[1], kMaxTimeScale));
    world_.setTimeScale(s);
    return true;
}

bool Driver::waitCommand(const Line& line) {
    double s;
    if (!engine::text::parseDouble(line.w[1], s) || s < 0) return line.fail("wait " + line.w[1] + " is not a number of seconds");
    if (s > kMaxSeconds) return line.fail(fmt::format("wait {} is above the maximum of {} seconds", line.w[1], kMaxSeconds));
    // Whole frames covering the time, as HeadlessDriver::advanceSeconds counts
    // them (the slack keeps 1.0 s at 1/60 from turning into 61 frames).
    if (s > 0) runFrames(static_cast<long long>(std::ceil(s / driver_.frameTime() - 1e-6)));
    return true;
}

bool Driver::framesCommand(const Line& line) {
    long long n;
    if (!engine::text::parseInt(line.w[1], n) || n < 0) return line.fail("frames " + line.w[1] + " is not a count");
    if (n > kMaxFrames) return line.fail(fmt::format("frames {} is above the maximum of {}", line.w[1], kMaxFrames));
    runFrames(n);
    return true;
}

bool Driver::loadCommand(const Line& line) {
    const auto& w = line.w;
    long long index;
    const bool byIndex = !line.q[1] && engine::text::parseInt(w[1], index);
    // Cut to an int, 4294967298 would be build index 2.
    if (byIndex && (index < 0 || index > INT32_MAX)) return line.fail("no scene " + w[1] + " (not a build index)");
    bool ok = byIndex ? world_.scenes().load(int(index)) : world_.scenes().load(w[1]);
    if (!ok) return line.fail("no scene " + w[1]);
    runFrames(1);
    return true;
}

bool Driver::logCommand(const Line& line) {
    keepLog();
    if (dropped_ > 0)
        line.out << fmt::format("warning {} earlier lines were dropped (the driver keeps the last {})\n", dropped_, kLogLines);
    dropped_ = 0;
    for (const engine::LogLine& l : kept_) {
        const char* level = l.level == engine::LogLevel::Log ? "log" : l.level == engine::LogLevel::Warning ? "warning" : "error";
        line.out << level << " " << driverText(l.text) << "\n";
    }
    kept_.clear();
    return true;
}

bool Driver::prefCommand(const Line& line) {
    const auto& w = line.w;
    const std::string& key = w[2];
    if (w[1] == "get") {
        const auto value = engine::Prefs::value(key);
        if (!value) line.out << "none\n";
        else if (const std::string* s = std::get_if<std::string>(&*value)) line.out << driverText(*s) << "\n";
        else line.out << std::get<std::int32_t>(*value) << "\n";
        return true;
    }
    if (w[1] == "has") {
        line.out << (engine::Prefs::hasKey(key) ? "true" : "false") << "\n";
        return true;
    }
    if (w[1] == "set") {
        if (!line.need(3, "pref set KEY VALUE [--string]")) return false;
        bool asString = line.q[3] || (w.size() > 4 && w[4] == "--string");
        if (asString) {
            engine::Prefs::setString(key, w[3]);
            return true;
        }
        long long n;
        if (!engine::text::parseInt(w[3], n) || n < INT32_MIN || n > INT32_MAX)
            return line.fail("pref value " + w[3] + " is not a 32-bit integer (add --string for text)");
        engine::Prefs::setInt(key, int(n));
        return true;
    }
    return line.fail("pref " + w[1] + ": use get, set or has");
}

bool Driver::getCommand(const Line& line) {
    const auto& w = line.w;
    std::ostream& out = line.out;
    Cursor c;
    std::string error;
    if (!resolve(w[1], c, error)) return line.fail(error);
    switch (c.kind) {
        case Cursor::ObjectNode: out << objectPath(c.object) << "\n"; break;
        case Cursor::ComponentNode: out << objectPath(c.component) << "\n"; break;
        case Cursor::ValueNode:
            if (c.value.isReference()) out << objectPath(c.value.target()) << "\n";
            else out << driverText(c.value.toText()) << "\n";
            break;
        case Cursor::ElementNode:
            if (c.value.elementTarget) out << objectPath(c.value.elementTarget(c.index)) << "\n";
            else out << driverText(c.value.elementText(c.index)) << "\n";
            break;
        case Cursor::PropertyNode: {
            const std::string& p = c.property;
            GameObject& g = *c.object;
            if (p == "count") out << c.value.count() << "\n";
            else if (p == "enabled") out << (c.component->enabled() ? "true" : "false") << "\n";
            else if (p == "active") out << (g.activeSelf() ? "true" : "false") << "\n";
            else if (p == "name") out << driverText(g.name()) << "\n";
            else if (p == "tag") out << driverText(g.tag()) << "\n";
            else if (p == "layer") out << g.layer() << "\n";
            else if (p == "position") out << engine::FieldTraits<engine::Vector3>::toText(g.transform().position()) << "\n";
            else if (p == "rotation") out << engine::FieldTraits<engine::Vector3>::toText(g.transform().eulerAngles()) << "\n";
            else if (p == "scale") out << engine::FieldTraits<engine::Vector3>::toText(g.transform().localScale()) << "\n";
            break;
        }
        case Cursor::Nothing: return line.fail("nothing at " + w[1]);
    }
    return true;
}

bool Driver::setCommand(const Line& line) {
    const auto& w = line.w;
    Cursor c;
    std::string error;
    if (!resolve(w[1], c, error)) return line.fail(error);
    const std::string& v = w[2];
    if (c.kind == Cursor::ValueNode) {
        // A control's own setter (a slider's setValue) clamps and tells its
        // listeners, as a player's change would.
        if (c.owner && c.field && c.field->set) {
            engine::CallStatus status = engine::CallStatus::Done;
            engine::Value arg = c.value.typeName == "string" ? engine::Value(v) : toValue(v, line.q[2]);
            engine::World::guarded(*c.owner, "set", [&] { status = c.field->set(*c.owner, arg); });
            if (status == engine::CallStatus::BadArgument) return line.fail(fmt::format("{} cannot take {}", c.valueName, v));
            return true;
        }
        if (c.value.isReference() || c.value.isList()) return line.fail(c.valueName + " cannot be set from text");
        if (!c.value.fromText(v)) return line.fail(fmt::format("{} cannot take {} (type {})", c.valueName, v, c.value.typeName));
        return true;
    }
    if (c.kind == Cursor::PropertyNode) {
        const std::string& p = c.property;
        GameObject& g = *c.object;
        bool b;
        long long n;
        engine::Vector3 vec;
        if (p == "enabled" && engine::text::parseBool(v, b)) c.component->setEnabled(b);
        else if (p == "active" && engine::text::parseBool(v, b)) g.setActive(b);
        else if (p == "name") g.setName(v);
        else if (p == "tag") g.setTag(v);
        else if (p == "layer" && engine::text::parseInt(v, n) && n >= 0 && n <= 31) g.setLayer(int(n));
        else if (p == "position" && engine::FieldTraits<engine::Vector3>::fromText(v, vec)) g.transform().setPosition(vec);
        else if (p == "rotation" && engine::FieldTraits<engine::Vector3>::fromText(v, vec)) g.transform().setEulerAngles(vec);
        else if (p == "scale" && engine::FieldTraits<engine::Vector3>::fromText(v, vec)) g.transform().setLocalScale(vec);
        else return line.fail(p + " cannot take " + v);
        return true;
    }
    return line.fail(w[1] + " cannot be set");
}

bool Driver::callCommand(const Line& line) {
    const auto& w = line.w;
    engine::Value arg = w.size() > 2 ? toValue(w[2], line.q[2]) : engine::Value();
    std::string result;
    if (const engine::StaticOperationEntry* op = engine::StaticRegistry::findOperation(w[1])) {
        if (op->arity == 1 && arg.isNone()) return line.fail(w[1] + " needs an argument");
        if (!op->call(arg, &result)) return line.fail(w[1] + " cannot take " + arg.describe());
        if (!result.empty()) line.out << driverText(result) << "\n";
        return true;
    }
    size_t dot = w[1].rfind('.');
    if (dot == std::string::npos) return line.fail("call needs TARGET.OPERATION, got " + w[1]);
    std::string name = w[1].substr(dot + 1);
    Cursor c;
    std::string error;
    if (!resolve(w[1].substr(0, dot), c, error)) return line.fail(error);
    std::vector<Component*> candidates;
    if (c.kind == Cursor::ValueNode && c.value.isReference()) {
        Object* t = c.value.target();
        if (auto* comp = dynamic_cast<Component*>(t)) candidates.push_back(comp);
        else if (auto* g = dynamic_cast<GameObject*>(t))
            for (auto& comp : g->components()) candidates.push_back(comp.get());
    } else if (c.kind == Cursor::ComponentNode) {
        candidates.push_back(c.component);
    } else if (c.kind == Cursor::ObjectNode) {
        for (auto& comp : c.object->components()) candidates.push_back(comp.get());
    }
    for (Component* comp : candidates) {
        const engine::OperationInfo* op = comp->classInfo().findOperation(name);
        if (!op) continue;
        if (op->arity == 1 && arg.isNone()) return line.fail(w[1] + " needs an argument");
        engine::CallStatus status = engine::CallStatus::Done;
        engine::World::guarded(*comp, "call", [&] { status = op->call(*comp, arg, &result); });
        if (status == engine::CallStatus::BadArgument) return line.fail(w[1] + " cannot take " + arg.describe());
        if (!result.empty()) line.out << driverText(result) << "\n";
        return true;
    }
    return line.fail("no operation " + name + " on " + w[1].substr(0, dot));
}

bool Driver::sendCommand(const Line& line) {
    const auto& w = line.w;
    Cursor c;
    std::string error;
    if (!resolve(w[1], c, error)) return line.fail(error);
    GameObject* g = objectOf(c);
    if (!g) return line.fail(w[1] + " is not an object");
    g->sendMessage(w[2], w.size() > 3 ? toValue(w[3], line.q[3]) : engine::Value());
    return true;
}

bool Driver::pointerCommand(const Line& line) {
    const auto& w = line.w;
    const std::string& cmd = w[0];
    Cursor c;
    std::string error;
    if (!resolve(w[1], c, error)) return line.fail(error);
    GameObject* g = objectOf(c);
    if (!g) return line.fail(w[1] + " is not an object");
    auto* rect = g->getComponent<engine::RectTransform>();
    if (!rect) return line.fail(objectPath(g) + " is not a UI element");
    engine::EventSystem* events = engine::EventSystem::current();
    if (!events) return line.fail("no event system in the scene");
    // The driver's own pointer, apart from the fingers and the mouse.
    constexpr int kDriverPointer = 1000;
    engine::Vector2 centre = rect->screenCenter();
    if (cmd == "press") events->click(centre, kDriverPointer);
    else if (cmd == "down") events->pointerDown(kDriverPointer, centre);
    else events->pointerUp(kDriverPointer, centre);
    return true;
}

bool Driver::keyCommand(const Line& line) {
    const auto& w = line.w;
    auto key = engine::parseKeyCode(w[1]);
    if (!key) return line.fail("no key named " + w[1]);
    engine::ScriptedInput& script = world_.service<engine::InputSystem>().script();
    if (w[2] == "down") script.press(*key);
    else if (w[2] == "up") script.release(*key);
    else return line.fail("key " + w[1] + " " + w[2] + ": use down or up");
    return true;
}

bool Driver::touchCommand(const Line& line) {
    const auto& w = line.w;
    long long finger;
    double x, y;
    auto phase = engine::parseTouchPhase(w[2]);
    if (!engine::text::parseInt(w[1], finger) || finger < 0 || finger > INT32_MAX)
        return line.fail("touch finger " + w[1] + " is not a finger id");
    if (!phase) return line.fail("no touch phase " + w[2] + " (began, moved, stationary, ended, canceled)");
    if (!engine::text::parseDouble(w[3], x) || !engine::text::parseDouble(w[4], y) || !fitsFloat(x) || !fitsFloat(y))
        return line.fail("touch position " + w[3] + " " + w[4] + " is not a point");
    engine::ScriptedInput& script = world_.service<engine::InputSystem>().script();
    const engine::Vector2 p{static_cast<float>(x), static_cast<float>(y)};
    switch (*phase) {
        case engine::TouchPhase::Began: script.touchBegin(int(finger), p); break;
        case engine::TouchPhase::Moved:
        case engine::TouchPhase::Stationary: script.touchMove(int(finger), p); break;
        case engine::TouchPhase::Ended: script.touchEnd(int(finger), p); break;
        case engine::TouchPhase::Canceled: script.touchCancel(int(finger)); break;
    }
    return true;
}

bool Driver::dragCommand(const Line& line) {
    const auto& w = line.w;
    double v[5];
    for (int i = 0; i < 5; ++i)
        if (!engine::text::parseDouble(w[size_t(i) + 1], v[i]) || !fitsFloat(v[i]))
            return line.fail("drag: " + w[size_t(i) + 1] + " is not a number");
    long long finger = 0;
    if (w.size() > 6 && (!engine::text::parseInt(w[6], finger) || finger < 0 || finger > INT32_MAX))
        return line.fail("drag finger " + w[6] + " is not a finger id");
    if (v[4] < 0) return line.fail("drag time " + w[5] + " is negative");
    if (v[4] > kMaxSeconds) return line.fail(fmt::format("drag time {} is above the maximum of {} seconds", w[5], kMaxSeconds));
    engine::ScriptedInput& script = world_.service<engine::InputSystem>().script();
    script.drag({float(v[0]), float(v[1])}, {float(v[2]), float(v[3])}, v[4], int(finger));
    // The game runs while the finger moves; the drag ends with the finger up.
    driver_.advanceUntil(
        [&] {
            keepLog();
            return !script.busy();
        },
        v[4] + 1.0);
    runFrames(1);
    return true;
}

}  // namespace app
