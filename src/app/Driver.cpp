/*
 * Reads text commands line by line and carries them out on a game world, writing answers and
 * errors to a stream. A line is split into words, matched against the command table and handed to
 * that row's handler; a target word is walked step by step with a Cursor, which the handlers then
 * read, set, call or list. Frames are run by load, wait, frames, drag and until, so input queued
 * by key or touch takes effect under a later command. After a handler returns, new log lines are
 * kept and the save is checked. A failed command does not stop the ones after it.
 */
#include "app/Driver.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <istream>
#include <optional>
#include <ostream>
#include <variant>

#include "app/Escape.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/StaticRegistry.h"
#include "platform/core/Settings.h"
#include "platform/device/CompanionActivity.h"
#include "platform/device/NetworkReachability.h"
#include "platform/device/Toast.h"
#include "platform/device/UrlOpener.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyCode.h"
#include "platform/input/ScriptedInput.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace app {

using engine::Component;
using engine::GameObject;
using engine::Object;

// Keeps an answer on one output line. A newline becomes a backslash and an n, and a backslash is
// doubled so that the two cannot be confused: a text of a, newline, b comes out as the four
// characters a\nb. Inside quotes, splitWords turns both forms back.
std::string driverText(const std::string& raw) {
    std::string out;
    for (char c : raw) {
        if (c == '\n') out += "\\n";
        else if (c == '\\') out += "\\\\";
        else out += c;
    }
    return out;
}

// Fills words and quoted in step: quoted[i] tells whether words[i] stood in quotes, which later
// decides between text and number. The line set /A.name "two words" gives three words with the
// flags false, false, true. On false, error holds the reason and words may already hold the part
// before the trouble.
bool splitWords(const std::string& line, std::vector<std::string>& words, std::vector<bool>& quoted,
                std::string& error) {
    words.clear();
    quoted.clear();
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        // Spaces at the end of the line would otherwise add an empty word.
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
                // The character after a backslash is taken in the same turn, so an escaped quote
                // does not close the string. n and t become newline and tab, and another character
                // stands for itself.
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
            // A pair of quotes with nothing between gives an empty word, the way to pass an empty
            // text as a value.
            words.push_back(word);
            quoted.push_back(true);
        } else {
            // Spaces inside parentheses or brackets belong to the value: (1, 2, 3).
            int depth = 0;
            while (i < line.size() && (depth > 0 || (line[i] != ' ' && line[i] != '\t' && line[i] != '\r'))) {
                const char c = line[i++];
                // Round and square brackets share one depth count, so either closer ends either
                // opener. A closer met at depth 0 is an ordinary character of the word.
                if (c == '(' || c == '[') ++depth;
                else if ((c == ')' || c == ']') && depth > 0) --depth;
                word += c;
            }
            if (depth > 0) {
                error = "a parenthesis or bracket in " + word + " is not closed";
                return false;
            }
            words.push_back(word);
            quoted.push_back(false);
        }
    }
    return true;
}

std::string objectPath(const Object* o) { return engine::text::path(o); }

namespace {

// An argument as a named call or a message takes it.
engine::Value toValue(const std::string& word, bool quoted) {
    // Quotes keep a word as text: "5" in quotes stays a string, while a bare 5 becomes a double
    // below. Bare words are tried as a bool, a number and a three-part vector in that order, and
    // what fits none of them is passed as text.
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

// step asks for these names before it looks at components and their fields, so on an object they
// win over a field of the same name. To reach such a field, the target has to name the component
// first, as in /Player.SomeClass.name.
bool isGameObjectProperty(const std::string& n) {
    return n == "active" || n == "visible" || n == "name" || n == "tag" || n == "layer" || n == "position" ||
           n == "rotation" || n == "scale";
}

// What a tester reads of an animator or a sound besides their fields.
bool isComponentProperty(const Component& c, const std::string& n) {
    // Of these names, parameters is the one that can be followed by another step, the name of a
    // single parameter. The rest end a target.
    if (dynamic_cast<const engine::Animator*>(&c)) return n == "state" || n == "parameters" || n == "triggers";
    if (dynamic_cast<const engine::AudioSource*>(&c)) return n == "playing" || n == "lastOneShot" || n == "oneShotCount";
    return false;
}

// Built-in names that live on a component's field ("colour" is spelt both ways).
std::vector<std::string> fieldNamesFor(const std::string& n) {
    // The spelling that was asked for comes first, so an exact match wins where both exist.
    if (n == "colour") return {"colour", "color"};
    if (n == "color") return {"color", "colour"};
    return {n};
}

// "Items[2].name" into "Items", "[2]", "name"; false when a bracket is
// left open or something other than a dot or a bracket follows one.
bool splitSteps(const std::string& text, std::vector<std::string>& steps, std::string& error) {
    // Steps keep their brackets, by which step tells an index from a name. In Items[2].name the
    // bracket pushes Items and then [2], the dot pushes nothing because the word before it is
    // already stored, and the end pushes name. An empty text or a dot at the end yields an empty
    // last name.
    std::string word;
    bool afterBracket = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.') {
            if (!afterBracket) steps.push_back(word);
            word.clear();
            afterBracket = false;
        } else if (c == '[') {
            // After another bracket there is no word to store: grid[1][2] gives grid, [1] and [2],
            // with no empty step between the last two.
            if (!afterBracket) steps.push_back(word);
            const size_t close = text.find(']', i);
            if (close == std::string::npos) {
                error = "a bracket in " + text + " is not closed";
                return false;
            }
            steps.push_back(text.substr(i, close - i + 1));
            word.clear();
            // The loop's own increment then moves past the closing bracket.
            i = close;
            afterBracket = true;
        } else {
            if (afterBracket) {
                error = "write .name or [index] after ] in " + text;
                return false;
            }
            word += c;
        }
    }
    if (!afterBracket) steps.push_back(word);
    return true;
}

// One numeric value serves all the parameter types. Triggers and bools read as true when it is not
// zero, and an int is rounded to the nearest whole number instead of being cut, so 2.9999 prints
// as 3.
std::string parameterText(const engine::Animator::ParameterState& p) {
    switch (p.type) {
        case engine::AnimatorParameterType::Trigger:
        case engine::AnimatorParameterType::Bool: return p.value != 0 ? "true" : "false";
        case engine::AnimatorParameterType::Int: return fmt::format("{}", std::lround(p.value));
        case engine::AnimatorParameterType::Float: break;
    }
    return fmt::format("{}", p.value);
}

}  // namespace

// How far the walk along a target has got. kind says which of the other members count: object for
// an object, component and its object for a component, value for a field or a static, property for
// a built-in name. The pointers are borrowed and hold for the command at hand; a frame may destroy
// what they point to, which is why until resolves its target again before each check.
struct Driver::Cursor {
    enum Kind { Nothing, ObjectNode, ComponentNode, ValueNode, PropertyNode } kind = Nothing;
    GameObject* object = nullptr;
    Component* component = nullptr;
    engine::ValueAccess value;
    std::string valueName;
    // Stays null for a static, which no component owns. Together with field it survives steps into
    // elements and members, so setCommand still knows which field a nested value came from.
    Component* owner = nullptr;                // the component whose field `value` is
    const engine::FieldInfo* field = nullptr;  // that field's entry in its class table
    bool nested = false;                       // `value` is an element or a member inside that field
    std::string property;  // a built-in on `object` (or on `component`, or "count" of `value`)
    std::string parameter;  // the animator parameter `property` "parameter" names
};

// The object a target names: itself, a component's object, or what a
// reference holds.
GameObject* Driver::objectOf(const Cursor& c) {
    // An empty reference gives null, since both casts of a null target do. A plain value and a
    // property give null too, and the callers then report that the target is not an object.
    if (c.kind == Cursor::ValueNode && c.value.isReference()) {
        Object* t = c.value.target();
        if (auto* comp = dynamic_cast<Component*>(t)) return &comp->gameObject();
        return dynamic_cast<GameObject*>(t);
    }
    return c.kind == Cursor::ObjectNode || c.kind == Cursor::ComponentNode ? c.object : nullptr;
}

// driver_ is filled in place because restartCommand empties it and builds another one for the new
// world with the same frame time.
Driver::Driver(engine::World& world, double frameTime) : world_(&world) { driver_.emplace(world, frameTime); }

bool Driver::run(std::istream& in, std::ostream& out) {
    bool ok = true;
    std::string line;
    // Leaving the app (the exit pop-up's yes) ends the run as quit does.
    while (!quit_ && !world_->quitRequested() && std::getline(in, line)) {
        // The &= runs execute even after an earlier failure, where && would skip the rest of the
        // script. The result is therefore true when no command failed.
        ok &= execute(line, out);
        // Whoever reads the other end of a pipe gets the answer before the next command is read.
        out.flush();
    }
    return ok;
}

// Turns a target into a Cursor in two stages: first the starting point, then the remaining steps
// one by one. A leading slash starts at a scene object, anything else at a static named
// Class.Field. On false, error says which part could not be followed and c is not to be used.
bool Driver::resolve(const std::string& target, Cursor& c, std::string& error) const {
    c = Cursor{};
    std::vector<std::string> steps;
    if (!target.empty() && target.front() == '/') {
        std::vector<std::string> names;
        // The object path ends at the first dot of its last name; steps follow it.
        const size_t lastSlash = target.rfind('/');
        // The search begins at the last slash, so dots in the names of parents belong to those
        // names. In /UI/Panel.v2/Button.text the object is /UI/Panel.v2/Button and the one step is
        // text. The last name itself cannot hold a dot.
        const size_t dot = target.find('.', lastSlash);
        const std::string objectPart = target.substr(0, dot);
        size_t start = 1;
        // With <= instead of <, a lone slash still gives one empty name, so names[0] below exists
        // in every case.
        while (start <= objectPart.size()) {
            size_t slash = objectPart.find('/', start);
            names.push_back(objectPart.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        if (dot != std::string::npos && !splitSteps(target.substr(dot + 1), steps, error)) return false;
        GameObject* g = nullptr;
        // The first root of that name is taken. A second root with the same name cannot be reached
        // by its path while the first one exists.
        for (GameObject* r : world_->roots())
            if (r->name() == names[0]) {
                g = r;
                break;
            }
        // A name that is not found sets g to null, which ends the loop and leads to the error
        // below.
        for (size_t i = 1; g && i < names.size(); ++i) {
            engine::Transform* t = g->transform().find(names[i]);
            g = t ? &t->gameObject() : nullptr;
        }
        if (!g) {
            error = "no object " + objectPart;
            return false;
        }
        c.kind = Cursor::ObjectNode;
        c.object = g;
    } else {
        std::vector<std::string> parts;
        if (!splitSteps(target, parts, error)) return false;
        if (parts.size() < 2 || parts[1].empty() || parts[1].front() == '[') {
            // untilCommand recognises a hopeless target by an error that begins with the words no
            // static, so both messages here have to keep that opening.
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
        // The first two parts named the static and the rest are steps from its value:
        // Game.Items[2] splits into Game, Items and [2], and leaves [2] to be followed.
        steps.assign(parts.begin() + 2, parts.end());
    }
    for (const std::string& name : steps)
        if (!step(c, name, error)) return false;
    return true;
}

// Moves the cursor on by one name or index. A reference is replaced by what it points to first,
// and the name is then applied to that. The blocks below are in a fixed order: a component that
// does not know the name turns into its object and falls through to the object block after it.
bool Driver::step(Cursor& c, const std::string& name, std::string& error) const {
    const bool bracket = !name.empty() && name.front() == '[';
    // For [2] this is 2, and for a plain name it is the name itself, so a list takes Items.2 as
    // well as Items[2].
    const std::string index = bracket ? name.substr(1, name.size() - 2) : name;
    // A reference is followed before the next name applies.
    if (c.kind == Cursor::ValueNode && c.value.isReference()) {
        Object* target = c.value.target();
        if (!target) {
            error = "reference " + c.valueName + " is empty (before " + name + ")";
            return false;
        }
        // The name is saved for the message further down, because the reset clears it. The reset
        // also drops owner, field and nested, so a field reached through a reference counts as a
        // whole field of the component it really sits on.
        const std::string via = c.valueName;
        c = Cursor{};
        if (auto* g = dynamic_cast<GameObject*>(target)) {
            c.kind = Cursor::ObjectNode;
            c.object = g;
        } else {
            // This relies on a reference pointing to either a game object or a component; the game
            // object was ruled out just above.
            auto* comp = static_cast<Component*>(target);
            c.kind = Cursor::ComponentNode;
            c.component = comp;
            c.object = &comp->gameObject();
        }
        if (bracket) {
            error = via + " is not a list (before " + name + ")";
            return false;
        }
    }

    if (c.kind == Cursor::ValueNode) {
        if (c.value.isList()) {
            // count is the one name a list answers to; whatever else follows it has to be an index
            // within its size.
            if (name == "count") {
                c.kind = Cursor::PropertyNode;
                c.property = "count";
                return true;
            }
            long long i;
            if (!engine::text::parseInt(index, i) || i < 0 || size_t(i) >= c.value.count()) {
                error = fmt::format("{} has no element {} (it holds {})", c.valueName, index, c.value.count());
                return false;
            }
            if (!c.value.element) {
                error = c.valueName + " cannot be indexed";
                return false;
            }
            c.value = c.value.element(size_t(i));
            c.valueName += fmt::format("[{}]", i);
            // setCommand reads this mark to refuse writing one part of a field that has its own
            // setter.
            c.nested = true;
            return true;
        }
        if (bracket) {
            error = c.valueName + " is not a list (before " + name + ")";
            return false;
        }
        if (c.value.isRecord()) {
            if (std::optional<engine::ValueAccess> m = c.value.member(name)) {
                c.value = std::move(*m);
                c.valueName += "." + name;
                c.nested = true;
                return true;
            }
            // The known members are listed in the error, so a mistyped name can be corrected from
            // the answer alone.
            std::string names;
            for (const std::string& n : c.value.memberNames()) names += (names.empty() ? "" : ", ") + n;
            error = fmt::format("{} has no member {} (it has {})", c.valueName, name, names);
            return false;
        }
        error = c.valueName + " has no " + name;
        return false;
    }

    if (c.kind == Cursor::PropertyNode) {
        // For parameters.Speed the cursor keeps the name Speed and changes the property to
        // parameter. Whether the animator has such a parameter is found out later, in answer.
        if (c.property == "parameters" && !bracket) {
            c.property = "parameter";
            c.parameter = name;
            return true;
        }
        error = "nothing follows " + c.property;
        return false;
    }

    if (bracket) {
        error = objectPath(c.object) + " is not a list (before " + name + ")";
        return false;
    }

    if (c.kind == Cursor::ComponentNode) {
        // Built-in names come before the fields of the component, so a field called enabled would
        // be hidden by the built-in one.
        if (name == "enabled" || isComponentProperty(*c.component, name)) {
            c.kind = Cursor::PropertyNode;
            c.property = name;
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
        // answer and setCommand take a property with a component as the component's own. Without
        // this, /Player.Animator.active would be looked up among the animator's properties instead
        // of being read from the object.
        c.component = nullptr;
    }

    if (c.kind == Cursor::ObjectNode) {
        if (isGameObjectProperty(name)) {
            c.kind = Cursor::PropertyNode;
            c.property = name;
            return true;
        }
        // A component's class name is tried before field names, so a name that fits both means the
        // component.
        if (Component* comp = c.object->getComponent(name)) {
            c.kind = Cursor::ComponentNode;
            c.component = comp;
            return true;
        }
        // The spelling is the outer loop, so color on the last component still wins over colour on
        // the first. Within one spelling, the first component in the object's order that has the
        // field is used; naming the component in the target picks another.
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
    error = "nothing follows " + name;
    return false;
}

// Gives the cursor's place as text. Objects, components and references read as paths and other
// values through their own toText; a property is worked out below. False means that error is set,
// as for an animator parameter that does not exist.
bool Driver::answer(Cursor& c, std::string& text, std::string& error) const {
    switch (c.kind) {
        case Cursor::ObjectNode: text = objectPath(c.object); return true;
        case Cursor::ComponentNode: text = objectPath(c.component); return true;
        case Cursor::ValueNode:
            text = c.value.isReference() ? objectPath(c.value.target()) : c.value.toText();
            return true;
        case Cursor::PropertyNode: break;
        case Cursor::Nothing: error = "nothing there"; return false;
    }
    const std::string& p = c.property;
    auto yes = [](bool b) { return std::string(b ? "true" : "false"); };
    // This has to come before the component checks and before object is used. The cursor of a list
    // may still carry the component the list belongs to, an animator for instance, and the cursor
    // of a static list has no object at all.
    if (p == "count") {
        text = std::to_string(c.value.count());
        return true;
    }
    if (p == "enabled") {
        text = yes(c.component->enabled());
        return true;
    }
    // Object properties arrive here with a null component, for which both this cast and the one
    // for sounds give null, so they pass on to the last block.
    if (auto* animator = dynamic_cast<engine::Animator*>(c.component)) {
        if (p == "state") {
            // Outside a state the answer is the word none, not an empty line.
            text = animator->currentState().empty() ? "none" : animator->currentState();
        } else if (p == "parameters") {
            text = "[";
            for (const engine::Animator::ParameterState& s : animator->parameterStates())
                text += fmt::format("{}{}: {} {}", text.size() > 1 ? ", " : "", s.name, engine::parameterTypeName(s.type),
                                    parameterText(s));
            text += "]";
        } else if (p == "parameter") {
            for (const engine::Animator::ParameterState& s : animator->parameterStates())
                if (s.name == c.parameter) {
                    text = parameterText(s);
                    return true;
                }
            error = objectPath(animator) + " has no animator parameter " + c.parameter;
            return false;
        } else if (p == "triggers") {
            size_t dropped = 0;
            text = "[";
            // A text longer than its opening bracket already holds an entry, so a comma is due.
            // dropped is filled by the call itself and is read after the loop.
            for (const std::string& t : animator->takeTriggersSet(&dropped)) text += (text.size() > 1 ? ", " : "") + t;
            text += "]";
            if (dropped) text += fmt::format(" ({} older not kept)", dropped);
        }
        return true;
    }
    if (auto* source = dynamic_cast<engine::AudioSource*>(c.component)) {
        if (p == "playing") text = yes(source->isPlaying());
        else if (p == "lastOneShot") text = engine::FieldTraits<engine::AudioClip>::toText(source->lastOneShot());
        else if (p == "oneShotCount") text = std::to_string(source->oneShotCount());
        return true;
    }
    // What is left was reached from an object, so object is set here.
    GameObject& g = *c.object;
    // active is the object's own switch, while visible also needs its parents to be on: a child
    // switched on under an inactive panel reads active true and visible false. scale is the local
    // scale.
    if (p == "active") text = yes(g.activeSelf());
    else if (p == "visible") text = yes(g.activeInHierarchy());
    else if (p == "name") text = g.name();
    else if (p == "tag") text = g.tag();
    else if (p == "layer") text = std::to_string(g.layer());
    else if (p == "position") text = engine::FieldTraits<engine::Vector3>::toText(g.transform().position());
    else if (p == "rotation") text = engine::FieldTraits<engine::Vector3>::toText(g.transform().eulerAngles());
    else if (p == "scale") text = engine::FieldTraits<engine::Vector3>::toText(g.transform().localScale());
    return true;
}

// The words of one command line, and where its answer goes.
struct Driver::Line {
    // References, because execute makes the Line before it splits the text. The words appear in it
    // afterwards, and a splitting error can already be reported through it. A Line must not
    // outlive the execute call that made it.
    const std::vector<std::string>& w;
    const std::vector<bool>& q;
    std::ostream& out;

    // Returns false so that a handler can report and leave in one statement.
    bool fail(const std::string& message) const {
        out << "error: " << message << "\n";
        return false;
    }
    // A further word a command checks for itself (pref set's value).
    bool need(size_t n, std::string_view usage) const {
        // n counts the words after the command's name. pref set KEY VALUE asks for 3, which makes
        // four words in all.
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
        {"setting", "setting KEY VALUE", "change a setting of settings.toml for the rest of this run (the ad networks read theirs at every load and show)", 2, &Driver::settingCommand},
        {"wait", "wait SECONDS", "run the game for that long", 1, &Driver::waitCommand},
        {"frames", "frames N", "run the game for that many frames", 1, &Driver::framesCommand},
        {"get", "get TARGET", "print the value", 1, &Driver::getCommand},
        {"set", "set TARGET VALUE", "set a value field, a static or a built-in property (a control's own setter when it has one)", 2, &Driver::setCommand},
        {"call", "call TARGET.OPERATION [ARG]", "run a named operation (or a static one); prints what it returns: a reference as a path, an empty text as \"\"", 1, &Driver::callCommand},
        {"send", "send TARGET MESSAGE [ARG]", "send a message by name to an object", 2, &Driver::sendCommand},
        {"press", "press|down|up TARGET", "pointer down and up (or one of them) at the centre of a UI element; refused when it is hidden or not interactable", 1, &Driver::pointerCommand},
        {"down", "press|down|up TARGET", "pointer down and up (or one of them) at the centre of a UI element; refused when it is hidden or not interactable", 1, &Driver::pointerCommand},
        {"up", "press|down|up TARGET", "pointer down and up (or one of them) at the centre of a UI element; refused when it is hidden or not interactable", 1, &Driver::pointerCommand},
        {"key", "key KEY down|up", "press or release a key from the next frame on", 2, &Driver::keyCommand},
        {"touch", "touch FINGER PHASE X Y", "a touch of that finger (began, moved, stationary, ended, canceled) at pixel X Y", 4, &Driver::touchCommand},
        {"drag", "drag X0 Y0 X1 Y1 SECONDS [FINGER]", "a finger dragged from one point to the other; the game runs while it moves", 5, &Driver::dragCommand},
        {"pref", "pref get|set|has|delete KEY [VALUE] [--string]", "read, write, test or remove a key of the save", 2, &Driver::prefCommand},
        {"visible", "visible TARGET", "whether an object is active in the hierarchy (itself and every parent)", 1, &Driver::visibleCommand},
        {"ls", "ls [TARGET]", "the scene's roots (kept ones marked), an object's children and components, or a component's fields", 0, &Driver::lsCommand},
        {"until", "until TARGET OP VALUE [MAX_SECONDS]", "run the game until the answer compares so (== != < <= > >=); prints the time it took", 3, &Driver::untilCommand},
        {"restart", "restart", "end the game and boot it again on the same save, every static as at the start", 0, &Driver::restartCommand},
        {"device", "device toast|links|calls|online [auto|true|false]|fail METHOD|notify METHOD [ARG]", "the device's side: the toast showing, the links opened, the companion activity's calls, the network (and its override), a companion call made to fail, a call-back to the game", 1, &Driver::deviceCommand},
        {"log", "log", "the diagnostic lines since the last log, one a line, each after its level", 0, &Driver::logCommand},
        {"quit", "quit", "stop reading", 0, &Driver::quitCommand},
    };
    // The table is static, so the span and the pointers findCommand gives into it stay valid after
    // the return. The number in a row is how many words must follow the name; execute checks it,
    // so a handler may read that many without asking, while optional words are its own to check.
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
        // A usage line shared by several commands is shown once. The comparison is with the
        // previous row only, so rows that share one have to stand next to each other in the table.
        if (c.usage == previous) continue;
        previous = c.usage;
        out += fmt::format("  {:<48} {}\n", c.usage, c.does);
    }
    return out;
}

// Runs one command and returns whether it worked. The text passes through splitting, lookup and
// the word count before the handler is called, so a handler starts with a known command and enough
// words.
bool Driver::execute(const std::string& text, std::ostream& out) {
    std::vector<std::string> w;
    std::vector<bool> q;
    std::string error;
    const Line line{w, q, out};
    if (!splitWords(text, w, q, error)) return line.fail(error);
    // A blank line or a comment counts as success and gives no answer.
    if (w.empty() || w[0].front() == '#') return true;
    const Command* command = findCommand(w[0]);
    if (!command) return line.fail("unknown command " + w[0]);
    if (!line.need(command->words, command->usage)) return false;
    const bool ok = (this->*command->run)(line);
    // Taken in after failed commands as well, so the log command can show what led to the error.
    keepLog();
    // saveWritten stands first because && would skip it after a failed command. A command that
    // worked still returns false when its changes could not be saved.
    return saveWritten(line) && ok;
}

bool Driver::saveWritten(const Line& line) {
    // Between commands no frame is open, so anything unsaved is a commit that
    // failed; one more try, waiting for the lock, before calling it so.
    engine::PreferenceStore* store = engine::PreferenceStore::current();
    // The tests run from left to right, so commit is tried just when a store exists and holds
    // something unsaved.
    if (!store || store->saved() || store->commit()) return true;
    return line.fail("the save could not be written: " + store->describeUnsaved());
}

// Moves the captured lines into the longer queue that logCommand prints. Clearing log_ keeps a
// line from being taken twice. When the queue is over its limit the oldest lines go, and they are
// counted so that the next log can tell how many are lost.
void Driver::keepLog() {
    for (const engine::LogLine& l : log_.lines()) kept_.push_back(l);
    log_.clear();
    while (kept_.size() > kLogLines) {
        kept_.pop_front();
        ++dropped_;
    }
}

// Runs the frames in slices of at most 1000 and collects the log after each, so a long run does
// not pile up captured lines without bound: 2500 frames go as 1000, 1000 and 500. A request to
// quit is looked at between slices. A count of 0 does nothing.
void Driver::runFrames(long long frames) {
    constexpr long long kSlice = 1000;
    while (frames > 0 && !world_->quitRequested()) {
        const long long n = std::min(frames, kSlice);
        driver_->advanceFrames(n);
        frames -= n;
        keepLog();
    }
}

bool Driver::quitCommand(const Line&) {
    quit_ = true;
    return true;
}

// Each branch tests the number of words along with the name. A known name with too many or too few
// words therefore falls through to the usage line at the end, like an unknown name.
bool Driver::deviceCommand(const Line& line) {
    const auto& w = line.w;
    const std::string& what = w[1];
    auto list = [](const std::vector<std::string>& items) {
        std::string out = "[";
        for (size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + items[i];
        return out + "]";
    };
    if (what == "toast" && w.size() == 2) {
        const engine::Toast& toast = world_->service<engine::Toast>();
        line.out << (toast.showing() ? driverText(toast.text()) : std::string("none")) << "\n";
        return true;
    }
    if (what == "links" && w.size() == 2) {
        line.out << list(world_->service<engine::UrlOpener>().opened()) << "\n";
        return true;
    }
    if (what == "calls" && w.size() == 2) {
        std::vector<std::string> calls;
        for (const engine::CompanionCall& c : world_->service<engine::CompanionActivity>().calls()) {
            std::string args;
            // The first argument opens with a quote and later ones with a comma before it, so two
            // arguments a and b read "a", "b". An empty argument shows as a pair of quotes and
            // still counts as one.
            for (const std::string& a : c.args) args += (args.empty() ? "\"" : ", \"") + driverText(a) + "\"";
            calls.push_back(c.method + "(" + args + ")");
        }
        line.out << list(calls) << "\n";
        return true;
    }
    if (what == "online" && w.size() <= 3) {
        engine::NetworkReachability& net = world_->service<engine::NetworkReachability>();
        if (w.size() == 2) {
            line.out << (net.isReachable() ? "true" : "false") << "\n";
            return true;
        }
        const auto mode = engine::NetworkReachability::parseMode(w[2]);
        if (!mode) return line.fail("device online takes auto, true or false, not " + w[2]);
        // auto removes the override and leaves the answer to the network service again; true and
        // false force it one way. The empty optional is what tells the first case from the other
        // two.
        net.setOverride(*mode == engine::NetworkReachability::Mode::Auto
                            ? std::nullopt
                            : std::optional<bool>(*mode == engine::NetworkReachability::Mode::Online));
        return true;
    }
    if (what == "fail" && w.size() == 3) {
        world_->service<engine::CompanionActivity>().failNext(w[2]);
        return true;
    }
    if (what == "notify" && (w.size() == 3 || w.size() == 4)) {
        // Without a fourth word the game gets an empty text as the argument.
        world_->service<engine::CompanionActivity>().notifyGame(w[2], w.size() == 4 ? w[3] : std::string());
        return true;
    }
    return line.fail("usage: " + std::string(findCommand("device")->usage));
}

bool Driver::sceneCommand(const Line& line) {
    line.out << world_->scenes().activeSceneName() << "\n";
    return true;
}

bool Driver::timescaleCommand(const Line& line) {
    const auto& w = line.w;
    if (w.size() == 1) {
        line.out << fmt::format("{}", world_->timeScale()) << "\n";
        return true;
    }
    double s;
    if (!engine::text::parseDouble(w[1], s) || s < 0) return line.fail("timescale " + w[1] + " is not a number of 0 or more");
    // The ceiling is checked apart from the number itself, so the message can name the limit. 0 is
    // accepted.
    if (s > kMaxTimeScale) return line.fail(fmt::format("timescale {} is above the maximum of {}", w[1], kMaxTimeScale));
    world_->setTimeScale(s);
    return true;
}

bool Driver::settingCommand(const Line& line) {
    engine::Settings& s = engine::Settings::current();
    const std::string& key = line.w[1];
    // An empty description is how an unknown key shows itself. Checking it first keeps a mistyped
    // key apart from a refused value.
    if (s.description(key).empty()) return line.fail("no setting named " + key);
    // Settings::setFromText names the key, the value and the range it refused.
    engine::LogCapture capture;
    // The capture above has to exist before this call, since the reason for a refusal arrives as a
    // log line and not as a return value. The last captured line is added to the error; when there
    // is none, the error stands without a reason.
    if (!s.setFromText(key, line.w[2])) {
        std::string why = capture.lines().empty() ? "" : ": " + capture.lines().back().text;
        return line.fail("setting " + key + " refused " + line.w[2] + why);
    }
    return true;
}

bool Driver::waitCommand(const Line& line) {
    // The wait is measured in frames, not on the game's clock, so it ends after the same number of
    // frames at whatever time scale is set. At 1/60 s a frame, 0.5 s is 30 frames and 0.51 s,
    // being 30.6, is rounded up to 31. A wait of 0 runs none.
    double s;
    if (!engine::text::parseDouble(line.w[1], s) || s < 0) return line.fail("wait " + line.w[1] + " is not a number of seconds");
    if (s > kMaxSeconds) return line.fail(fmt::format("wait {} is above the maximum of {} seconds", line.w[1], kMaxSeconds));
    // Whole frames covering the time, as HeadlessDriver::advanceSeconds counts
    // them (the slack keeps 1.0 s at 1/60 from turning into 61 frames).
    if (s > 0) runFrames(static_cast<long long>(std::ceil(s / driver_->frameTime() - 1e-6)));
    return true;
}

bool Driver::framesCommand(const Line& line) {
    long long n;
    if (!engine::text::parseInt(line.w[1], n) || n < 0) return line.fail("frames " + line.w[1] + " is not a count");
    // Checked before the first frame, so a count that is too large runs nothing at all.
    if (n > kMaxFrames) return line.fail(fmt::format("frames {} is above the maximum of {}", line.w[1], kMaxFrames));
    runFrames(n);
    return true;
}

bool Driver::loadCommand(const Line& line) {
    const auto& w = line.w;
    long long index;
    // Quotes make a number a name: load 2 takes build index 2, and load "2" looks for a scene
    // called 2. index has a value just when the parse was reached and succeeded, which is why the
    // tests on it depend on byIndex.
    const bool byIndex = !line.q[1] && engine::text::parseInt(w[1], index);
    // Cut to an int, 4294967298 would be build index 2.
    if (byIndex && (index < 0 || index > INT32_MAX)) return line.fail("no scene " + w[1] + " (not a build index)");
    bool ok = byIndex ? world_->scenes().load(int(index)) : world_->scenes().load(w[1]);
    if (!ok) return line.fail("no scene " + w[1]);
    // load asks for the scene and the frame makes the switch, so the next command already finds
    // the new scene's objects.
    runFrames(1);
    return true;
}

bool Driver::logCommand(const Line& line) {
    // Brings in what was logged since the last command ended, before anything is printed.
    keepLog();
    if (dropped_ > 0)
        line.out << fmt::format("warning {} earlier lines were dropped (the driver keeps the last {})\n", dropped_, kLogLines);
    // With the count reset and the queue emptied below, the next log covers what came after this
    // one.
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
        // As `longshot prefs get` answers: a missing key is not an empty value.
        if (!value) return line.fail("no key " + app::quoted(key) + " in the save");
        // A value of the save is either a text or a 32-bit integer. std::get would throw on a
        // third kind, so a new kind needs its own branch here.
        if (const std::string* s = std::get_if<std::string>(&*value)) line.out << driverText(*s) << "\n";
        else line.out << std::get<std::int32_t>(*value) << "\n";
        return true;
    }
    if (w[1] == "has") {
        line.out << (engine::Prefs::hasKey(key) ? "true" : "false") << "\n";
        return true;
    }
    if (w[1] == "set") {
        // The table asks for two words because get, has and delete need no more. set needs a
        // third, which must be checked before w[3] and q[3] are read below.
        if (!line.need(3, "pref set KEY VALUE [--string]")) return false;
        // A quoted value is stored as text even without the flag: pref set KEY 5 stores an
        // integer, pref set KEY "5" a string.
        bool asString = line.q[3] || (w.size() > 4 && w[4] == "--string");
        if (asString) {
            engine::Prefs::setString(key, w[3]);
            return true;
        }
        long long n;
        // Parsed as 64 bits first, so that a number outside the 32-bit range is refused and not
        // cut: 3000000000 gives an error.
        if (!engine::text::parseInt(w[3], n) || n < INT32_MIN || n > INT32_MAX)
            return line.fail("pref value " + w[3] + " is not a 32-bit integer (add --string for text)");
        engine::Prefs::setInt(key, int(n));
        return true;
    }
    if (w[1] == "delete") {
        // Deleting a key that is not there is reported as an error, so a mistyped name does not
        // pass for a success.
        if (!engine::Prefs::hasKey(key)) return line.fail("no key " + app::quoted(key) + " in the save");
        engine::Prefs::deleteKey(key);
        return true;
    }
    return line.fail("pref " + w[1] + ": use get, set, has or delete");
}

bool Driver::getCommand(const Line& line) {
    Cursor c;
    std::string error, text;
    // answer runs only after resolve has succeeded; both leave their reason in the same error.
    if (!resolve(line.w[1], c, error) || !answer(c, text, error)) return line.fail(error);
    line.out << driverText(text) << "\n";
    return true;
}

bool Driver::visibleCommand(const Line& line) {
    Cursor c;
    std::string error;
    if (!resolve(line.w[1], c, error)) return line.fail(error);
    // A component and a filled reference lead to their object here, so they are accepted like an
    // object's own path.
    GameObject* g = objectOf(c);
    if (!g) return line.fail(line.w[1] + " is not an object");
    line.out << (g->activeInHierarchy() ? "true" : "false") << "\n";
    return true;
}

// Writes in one of three ways: through the field's own setter when it has one, straight into the
// value from text when it has none, or through the object's or component's method for a built-in
// property. The setter goes first because a direct write would leave out what it does besides
// storing.
bool Driver::setCommand(const Line& line) {
    const auto& w = line.w;
    Cursor c;
    std::string error;
    if (!resolve(w[1], c, error)) return line.fail(error);
    const std::string& v = w[2];
    if (c.kind == Cursor::ValueNode) {
        // A control's own setter (a slider's setValue) clamps and tells its
        // listeners, as a player's change would; a part of such a field
        // written alone would slip past it.
        if (c.nested && c.field && c.field->set)
            return line.fail(c.valueName + " is part of a field with its own setter; set the whole field");
        // A static has neither owner nor field, so it goes on to the direct write below.
        if (c.owner && c.field && c.field->set) {
            engine::CallStatus status = engine::CallStatus::Done;
            // A string field gets the word as it stands. toValue would turn the text 5 or true
            // into a number or a bool before the setter saw it.
            engine::Value arg = c.value.typeName == "string" ? engine::Value(v) : toValue(v, line.q[2]);
            // status keeps its starting value Done unless the setter returns another, and a value
            // it cannot take comes back as BadArgument.
            engine::World::guarded(*c.owner, "set", [&] { status = c.field->set(*c.owner, arg); });
            if (status == engine::CallStatus::BadArgument) return line.fail(fmt::format("{} cannot take {}", c.valueName, v));
            return true;
        }
        // There is no way to write these three as a whole from one word. A single element or
        // member that is itself a plain value can still be set, when its field has no setter of
        // its own.
        if (c.value.isReference() || c.value.isList() || c.value.isRecord())
            return line.fail(c.valueName + " cannot be set from text");
        if (!c.value.fromText(v)) return line.fail(fmt::format("{} cannot take {} (type {})", c.valueName, v, c.value.typeName));
        return true;
    }
    if (c.kind == Cursor::PropertyNode) {
        const std::string& p = c.property;
        if (p == "visible") return line.fail("visible cannot be set (it follows active of the object and its parents)");
        // A property that still carries its component and is not enabled belongs to an animator or
        // a sound, and those can be read but not written. count is named separately because it may
        // come without a component.
        if (p == "count" || (p != "enabled" && c.component)) return line.fail(p + " cannot be set");
        GameObject& g = *c.object;
        bool b;
        long long n;
        engine::Vector3 vec;
        // The conditions do the parsing as well, so a value that does not fit its property falls
        // through the whole chain to the error at the end. name and tag take any text; a layer has
        // to lie between 0 and 31.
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

namespace {

// A returned reference already reads as a path; an empty text shows as ""
// so that the answer is a line one can see.
void printResult(const Driver::Line& line, const std::string& result) {
    line.out << (result.empty() ? std::string("\"\"") : driverText(result)) << "\n";
}

}  // namespace

// Looks for the operation in two places. The whole word is tried as a static operation first;
// failing that, it is split into a target and a name, and the target's components are searched.
// What the operation returns is printed only when it is declared to return something.
bool Driver::callCommand(const Line& line) {
    const auto& w = line.w;
    engine::Value arg = w.size() > 2 ? toValue(w[2], line.q[2]) : engine::Value();
    std::string result;
    if (const engine::StaticOperationEntry* op = engine::StaticRegistry::findOperation(w[1])) {
        // A missing argument is a none value, which is how it is told apart from an empty text
        // given in quotes.
        if (op->arity == 1 && arg.isNone()) return line.fail(w[1] + " needs an argument");
        if (!op->call(arg, &result)) return line.fail(w[1] + " cannot take " + arg.describe());
        if (op->returnsValue) printResult(line, result);
        return true;
    }
    // The last dot separates the operation from its target: /UI/Panel.Menu.Open calls Open on the
    // Menu component of /UI/Panel.
    size_t dot = w[1].rfind('.');
    if (dot == std::string::npos) return line.fail("call needs TARGET.OPERATION, got " + w[1]);
    std::string name = w[1].substr(dot + 1);
    Cursor c;
    std::string error;
    if (!resolve(w[1].substr(0, dot), c, error)) return line.fail(error);
    // A target that names a component gives one candidate, while an object gives all its
    // components in order. A reference is treated by what it points to. A plain value gives none,
    // and the search then ends in the error at the bottom.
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
    // The first component that has the operation is called and the loop ends there. Later
    // components with the same operation are left alone, so naming the component matters when two
    // share a name.
    for (Component* comp : candidates) {
        const engine::OperationInfo* op = comp->classInfo().findOperation(name);
        if (!op) continue;
        if (op->arity == 1 && arg.isNone()) return line.fail(w[1] + " needs an argument");
        engine::CallStatus status = engine::CallStatus::Done;
        engine::World::guarded(*comp, "call", [&] { status = op->call(*comp, arg, &result); });
        if (status == engine::CallStatus::BadArgument) return line.fail(w[1] + " cannot take " + arg.describe());
        if (op->returnsValue) printResult(line, result);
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
    // Whether anything on the object took the message is not looked at, so the command succeeds
    // either way.
    g->sendMessage(w[2], w.size() > 3 ? toValue(w[3], line.q[3]) : engine::Value());
    return true;
}

namespace {

// Empty when a player could work the element; else which object stands in
// the way and why.
std::string whyNotPressable(GameObject& g) {
    if (!g.activeInHierarchy()) {
        // The climb starts at the element and stops at the first object whose own switch is off,
        // so the nearest cause is named. For a button that is on under a panel that is off, the
        // message names the panel. The element stays as the answer if the climb finds none.
        const GameObject* off = &g;
        for (const engine::Transform* t = &g.transform(); t; t = t->parent())
            if (!t->gameObject().activeSelf()) {
                off = &t->gameObject();
                break;
            }
        return off == &g ? objectPath(&g) + " is hidden (it is inactive)"
                         : objectPath(&g) + " is hidden (" + objectPath(off) + " is inactive)";
    }
    // The control that takes the press: the element's own, or the one it is part of (a button's caption).
    if (auto* control = g.getComponentInParent<engine::Selectable>()) {
        // For a caption inside a button this reads as the control's class followed by of and its
        // path, so the tester sees which object to look at. When the control sits on the element
        // itself, the class alone is enough.
        const std::string what = control->classInfo().name() + (&control->gameObject() == &g ? "" : " of " + objectPath(control));
        if (!control->interactable) return objectPath(&g) + " is not interactable (its " + what + " has interactable false)";
        if (!control->enabled()) return objectPath(&g) + " is not interactable (its " + what + " is disabled)";
    }
    // An element with no control on it or above it counts as pressable too.
    return {};
}

}  // namespace

bool Driver::pointerCommand(const Line& line) {
    const auto& w = line.w;
    const std::string& cmd = w[0];
    Cursor c;
    std::string error;
    if (!resolve(w[1], c, error)) return line.fail(error);
    GameObject* g = objectOf(c);
    if (!g) return line.fail(w[1] + " is not an object");
    engine::EventSystem* events = engine::EventSystem::current();
    // The driver's own pointer, apart from the fingers and the mouse.
    constexpr int kDriverPointer = 1000;
    // A player cannot touch what is hidden or switched off; saying so beats
    // a press that silently does nothing. A pointer of ours still down is
    // let go (without a click), so nothing stays pressed.
    if (std::string why = whyNotPressable(*g); !why.empty()) {
        // A down may have been followed by the element being hidden. The release is then still
        // refused, but the pointer is cancelled at its last position. events can be null here,
        // since its own check comes later.
        if (cmd == "up" && events && events->isPointerDown(kDriverPointer)) {
            const engine::PointerEventData* held = events->pointerData(kDriverPointer);
            events->pointerCancel(kDriverPointer, held->position);
        }
        return line.fail(why);
    }
    auto* rect = g->getComponent<engine::RectTransform>();
    if (!rect) return line.fail(objectPath(g) + " is not a UI element");
    if (!events) return line.fail("no event system in the scene");
    engine::Vector2 centre = rect->screenCenter();
    // press does both halves at once. down leaves the pointer held after the command returns, so a
    // wait before up makes a long press. up lets go over the element it names, which need not be
    // the one that was pressed.
    if (cmd == "press") events->click(centre, kDriverPointer);
    else if (cmd == "down") events->pointerDown(kDriverPointer, centre);
    else events->pointerUp(kDriverPointer, centre);
    return true;
}

bool Driver::keyCommand(const Line& line) {
    const auto& w = line.w;
    auto key = engine::parseKeyCode(w[1]);
    if (!key) return line.fail("no key named " + w[1]);
    // The change goes into the input script, so the game notices it once a later command runs
    // frames.
    engine::ScriptedInput& script = world_->service<engine::InputSystem>().script();
    if (w[2] == "down") script.press(*key);
    else if (w[2] == "up") script.release(*key);
    else return line.fail("key " + w[1] + " " + w[2] + ": use down or up");
    return true;
}

// Adds one step of a touch to the input script and runs no frames itself. A whole gesture is a
// began, any number of moves and an ended with the same finger, with frames between them for the
// game to see each.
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
    engine::ScriptedInput& script = world_->service<engine::InputSystem>().script();
    const engine::Vector2 p{static_cast<float>(x), static_cast<float>(y)};
    switch (*phase) {
        case engine::TouchPhase::Began: script.touchBegin(int(finger), p); break;
        // A stationary touch is scripted as a move to the given point.
        case engine::TouchPhase::Moved:
        case engine::TouchPhase::Stationary: script.touchMove(int(finger), p); break;
        case engine::TouchPhase::Ended: script.touchEnd(int(finger), p); break;
        // A cancelled touch has no use for a point, though the command still requires one.
        case engine::TouchPhase::Canceled: script.touchCancel(int(finger)); break;
    }
    return true;
}

bool Driver::dragCommand(const Line& line) {
    const auto& w = line.w;
    double v[5];
    // The first four numbers are the two points and the fifth is the time, taken from w[1] to
    // w[5]. The finger in w[6] is optional and 0 when left out.
    for (int i = 0; i < 5; ++i)
        if (!engine::text::parseDouble(w[size_t(i) + 1], v[i]) || !fitsFloat(v[i]))
            return line.fail("drag: " + w[size_t(i) + 1] + " is not a number");
    long long finger = 0;
    if (w.size() > 6 && (!engine::text::parseInt(w[6], finger) || finger < 0 || finger > INT32_MAX))
        return line.fail("drag finger " + w[6] + " is not a finger id");
    if (v[4] < 0) return line.fail("drag time " + w[5] + " is negative");
    if (v[4] > kMaxSeconds) return line.fail(fmt::format("drag time {} is above the maximum of {} seconds", w[5], kMaxSeconds));
    engine::ScriptedInput& script = world_->service<engine::InputSystem>().script();
    script.drag({float(v[0]), float(v[1])}, {float(v[2]), float(v[3])}, v[4], int(finger));
    // The game runs while the finger moves; the drag ends with the finger up.
    driver_->advanceUntil(
        [&] {
            // Emptying the log from inside the condition keeps it from piling up during a long
            // drag. The script is normally what ends the run; the limit of the drag's time plus
            // one second stops it if the script stays busy.
            keepLog();
            return !script.busy();
        },
        v[4] + 1.0);
    runFrames(1);
    return true;
}

// What is listed depends on what the target is: the direct children and the components of an
// object, the fields and operations of a component, or the members of a record. Without a target
// it lists the roots.
bool Driver::lsCommand(const Line& line) {
    std::ostream& out = line.out;
    auto listObject = [&](const GameObject& g) {
        std::string marks;
        // The mark goes on roots only. Their children belong to the same kept scene, and marking
        // them would say nothing new.
        if (g.scene() == engine::World::kKeptScene && !g.transform().parent()) marks += " (kept)";
        if (!g.activeSelf()) marks += " (inactive)";
        out << "object " << objectPath(&g) << marks << "\n";
    };
    if (line.w.size() == 1) {
        for (const GameObject* r : world_->roots()) listObject(*r);
        return true;
    }
    Cursor c;
    std::string error;
    if (!resolve(line.w[1], c, error)) return line.fail(error);
    // A reference is listed as the object or component it points to. An empty one is an error
    // here, as step was not asked to follow it any further.
    if (c.kind == Cursor::ValueNode && c.value.isReference()) {
        Object* t = c.value.target();
        if (!t) return line.fail("reference " + c.valueName + " is empty");
        c = Cursor{};
        if (auto* comp = dynamic_cast<Component*>(t)) {
            c.kind = Cursor::ComponentNode;
            c.component = comp;
        } else {
            c.kind = Cursor::ObjectNode;
            c.object = static_cast<GameObject*>(t);
        }
    }
    if (c.kind == Cursor::ObjectNode) {
        for (const engine::Transform* child : c.object->transform().children()) listObject(child->gameObject());
        for (const auto& comp : c.object->components())
            out << "component " << comp->classInfo().name() << (comp->enabled() ? "" : " (disabled)") << "\n";
        return true;
    }
    if (c.kind == Cursor::ComponentNode) {
        Component& comp = *c.component;
        for (const engine::FieldInfo* f : comp.classInfo().allFields()) out << "field " << f->name << " " << f->typeName << "\n";
        for (const engine::OperationInfo* o : comp.classInfo().allOperations()) out << "operation " << o->name << "\n";
        return true;
    }
    if (c.kind == Cursor::ValueNode && c.value.isRecord()) {
        // The names come from the record itself, so asking for the member of that name can be
        // dereferenced straight away.
        for (const std::string& n : c.value.memberNames()) out << "member " << n << " " << c.value.member(n)->typeName << "\n";
        return true;
    }
    return line.fail(line.w[1] + " is a value (get it); ls lists objects, components and records");
}

namespace {

enum class Comparison { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

std::optional<Comparison> parseComparison(std::string_view s) {
    if (s == "==") return Comparison::Equal;
    if (s == "!=") return Comparison::NotEqual;
    if (s == "<") return Comparison::Less;
    if (s == "<=") return Comparison::LessOrEqual;
    if (s == ">") return Comparison::Greater;
    if (s == ">=") return Comparison::GreaterOrEqual;
    return std::nullopt;
}

// Vectors compare through std::vector, whose ordering goes by the first differing component, so
// untilCommand lets through only == and != for them. Texts order by character, which puts 10
// before 9; a number has to be compared as a number to avoid that.
template <class T>
bool compare(const T& a, Comparison op, const T& b) {
    switch (op) {
        case Comparison::Equal: return a == b;
        case Comparison::NotEqual: return a != b;
        case Comparison::Less: return a < b;
        case Comparison::LessOrEqual: return a <= b;
        case Comparison::Greater: return a > b;
        case Comparison::GreaterOrEqual: return a >= b;
    }
    return false;
}

// What an `until` waits for: the answer against a number, a vector or a text.
struct Condition {
    Comparison op;
    enum { Number, Vector, Text } kind;
    double number = 0;
    std::vector<float> vector;
    std::string text;

    // A vector of as many components as `text` has items, or nothing.
    static std::optional<std::vector<float>> vectorOf(std::string_view text) {
        // The commas give the number of components: (1, 2, 3) has two commas and so three
        // components. More than four are refused before anything is allocated.
        const size_t n = size_t(std::count(text.begin(), text.end(), ',')) + 1;
        if (n > 4) return std::nullopt;
        std::vector<float> v(n);
        if (!engine::text::parseFloats(text, v.data(), int(n))) return std::nullopt;
        return v;
    }

    // Tests the raw answer, before newlines are escaped for printing. An answer that cannot be
    // read as the expected kind does not hold under any operator, not even !=, so the wait goes on
    // until a comparable answer appears.
    bool holds(const std::string& answer) const {
        switch (kind) {
            case Number: {
                double a;
                return engine::text::parseDouble(answer, a) && compare(a, op, number);
            }
            case Vector: {
                const auto a = vectorOf(answer);
                // Vectors of different length cannot be compared, so the condition is not met,
                // under != as well.
                if (!a || a->size() != vector.size()) return false;
                return compare(*a, op, vector);
            }
            case Text: return compare(answer, op, text);
        }
        return false;
    }
};

}  // namespace

// Prepares the condition once, then alternates between checking it and running one frame. It ends
// when the condition holds, when the time is used up or when the game asks to quit; the last two
// are failures that report the last answer seen.
bool Driver::untilCommand(const Line& line) {
    const auto& w = line.w;
    const std::string& target = w[1];
    const auto op = parseComparison(w[2]);
    if (!op) return line.fail("until: " + w[2] + " is not one of == != < <= > >=");
    Condition condition{*op, Condition::Text};
    const std::string& value = w[3];
    // An unquoted value is tried as a number, then as a vector when it opens with a parenthesis,
    // and is otherwise text. The bare word true is therefore compared as text with the answer
    // true, and quotes around 5 ask for a text comparison.
    if (!line.q[3] && engine::text::parseDouble(value, condition.number)) {
        condition.kind = Condition::Number;
    } else if (!line.q[3] && !value.empty() && value.front() == '(') {
        auto v = Condition::vectorOf(value);
        if (!v) return line.fail("until: " + value + " is not a vector");
        if (*op != Comparison::Equal && *op != Comparison::NotEqual) return line.fail("until: vectors compare with == or != only");
        condition.kind = Condition::Vector;
        condition.vector = *v;
    } else {
        condition.text = value;
    }
    double limit = kDefaultUntilSeconds;
    if (w.size() > 4 && (!engine::text::parseDouble(w[4], limit) || limit < 0))
        return line.fail("until: " + w[4] + " is not a number of seconds");
    if (limit > kMaxSeconds) return line.fail(fmt::format("until: {} is above the maximum of {} seconds", w[4], kMaxSeconds));
    if (w.size() > 5) return line.fail("usage: until TARGET OP VALUE [MAX_SECONDS]");
    // A static that does not exist never will; anything else (an object not
    // made yet, an empty reference) may come while the game runs.
    if (target.empty() || target.front() != '/') {
        Cursor c;
        std::string error;
        // rfind with position 0 tests whether the error begins with these words. Another error
        // here is ignored, because the loop below resolves the target again.
        if (!resolve(target, c, error) && error.rfind("no static", 0) == 0) return line.fail(error);
    }
    const double frameTime = driver_->frameTime();
    // The limit becomes whole frames, rounded up with the same slack as in wait: 2 s at 1/60 s a
    // frame is 120 frames. A limit of 0 allows the first check and no frame.
    const long long maxFrames = static_cast<long long>(std::ceil(limit / frameTime - 1e-6));
    std::string last;
    // Resolves from the beginning on each check, since objects may have come or gone in the frame
    // between. A target that cannot be reached counts as not met yet, and its error is kept for
    // the final message.
    auto met = [&] {
        Cursor c;
        std::string error, text;
        if (!resolve(target, c, error) || !answer(c, text, error)) {
            last = "none, " + error;
            return false;
        }
        last = app::quoted(text);
        return condition.holds(text);
    };
    long long frames = 0;
    // The check comes before the limit is looked at. A condition that already holds takes 0
    // frames, and one that comes true in the last allowed frame still counts as met.
    while (!met()) {
        if (frames >= maxFrames || world_->quitRequested())
            return line.fail(fmt::format("until {} {} {}: not met after {:g} s (last answer {})", target, w[2],
                                         line.q[3] ? app::quoted(value) : value, double(frames) * frameTime, last));
        // One frame at a time, so the wait stops at the first frame after which the condition
        // holds.
        driver_->advanceFrames(1);
        ++frames;
        keepLog();
    }
    line.out << fmt::format("{:g} s ({} frames)", double(frames) * frameTime, frames) << "\n";
    return true;
}

bool Driver::restartCommand(const Line& line) {
    // restart_ is the session's way to boot the game again. A driver that was given none cannot
    // restart.
    if (!restart_) return line.fail("restart: this driver runs without a game session to restart");
    keepLog();
    // Read before the driver is destroyed, because the new one has to run at the same frame time.
    const double frameTime = driver_->frameTime();
    // The order matters: the frame driver was built on the old world, so it goes before restart_
    // replaces that world, and the new one is built once world_ points to its successor. The kept
    // log lines belong to this Driver and last through the restart.
    driver_.reset();
    world_ = &restart_();
    driver_.emplace(*world_, frameTime);
    // Collects what the new game logged while it booted.
    keepLog();
    return true;
}

}  // namespace app
