/*
 * Turns a text timeline into a list of input events sorted by frame. load reads the file and hands
 * its text to parse, which works line by line: a frame number, an event word, then that event's
 * arguments. A drag is the one word that expands into several events. The first bad line ends the
 * parse with a message, and the partly filled script is dropped.
 */
#include "platform/window/InputScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/FieldTraits.h"
#include "platform/window/WindowInput.h"

namespace engine {

namespace {

// A window larger than this is not a window.
constexpr int kMaxPoint = 1 << 15;
// Leaves ample room in a long long for the frames a drag adds after its own.
constexpr long long kMaxFrame = 1LL << 40;

// Takes the next word and accepts it only as an integer from lo to hi, both included. `out` keeps
// its old value on failure.
bool readInt(std::istringstream& in, long long& out, long long lo, long long hi) {
    std::string word;
    if (!(in >> word)) return false;
    long long v = 0;
    if (!text::parseInt(word, v) || v < lo || v > hi) return false;
    out = v;
    return true;
}

// Both coordinates are read before either is stored, so a failure leaves x and y alone.
bool readPoint(std::istringstream& in, int& x, int& y) {
    long long a = 0, b = 0;
    if (!readInt(in, a, 0, kMaxPoint) || !readInt(in, b, 0, kMaxPoint)) return false;
    x = int(a);
    y = int(b);
    return true;
}

}  // namespace

std::optional<InputScript> InputScript::parse(const std::string& text, const std::filesystem::path& folder,
                                              std::string& problem) {
    using Kind = ScriptEvent::Kind;
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // The cut is made wherever the # stands, so a screenshot's file name cannot contain one.
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        std::string first;
        // Blank lines and lines with only a comment are skipped but still counted, which keeps the
        // number in a message equal to the line in the file.
        if (!(in >> first)) continue;
        auto fail = [&](const std::string& why) {
            problem = "line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        long long frame = 0;
        // The parameter `text` does not hide the namespace here: a name before :: is looked up
        // without regard to variables.
        if (!text::parseInt(first, frame) || frame < 1 || frame > kMaxFrame) return fail("\"" + first + "\" is not a frame number (1 or more)");
        std::string what;
        if (!(in >> what)) return fail("a frame number without an event");
        ScriptEvent e;
        e.frame = frame;
        if (what == "move" || what == "press" || what == "release") {
            e.kind = what == "move" ? Kind::Move : what == "press" ? Kind::Press : Kind::Release;
            if (!readPoint(in, e.x, e.y)) return fail(what + " needs a point X Y (0 to 32768)");
            script.events_.push_back(e);
        } else if (what == "drag") {
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            long long steps = 0;
            if (!readPoint(in, x0, y0) || !readPoint(in, x1, y1) || !readInt(in, steps, 1, 10000))
                return fail("drag needs X0 Y0 X1 Y1 and a number of frames N (1 to 10000)");
            script.events_.push_back({frame, Kind::Press, x0, y0, KeyCode::None, {}});
            // Each point is computed from the start of the drag, so rounding does not add up, and
            // the last step lands exactly on the end point. For "20 drag 0 0 100 50 4" the press
            // is in frame 20, the moves in 21 to 24 go to (25,13), (50,25), (75,38) and (100,50),
            // and the release is in frame 25.
            for (long long i = 1; i <= steps; ++i) {
                const double t = double(i) / double(steps);
                const int x = int(std::lround(x0 + (x1 - x0) * t)), y = int(std::lround(y0 + (y1 - y0) * t));
                script.events_.push_back({frame + i, Kind::Move, x, y, KeyCode::None, {}});
            }
            script.events_.push_back({frame + steps + 1, Kind::Release, x1, y1, KeyCode::None, {}});
        } else if (what == "rightpress" || what == "rightrelease") {
            e.kind = what == "rightpress" ? Kind::RightPress : Kind::RightRelease;
            script.events_.push_back(e);
        } else if (what == "key" || what == "keyup") {
            std::string name;
            const std::optional<KeyCode> key = (in >> name) ? parseKeyCode(name) : std::nullopt;
            if (!key || *key == KeyCode::None) return fail(what + " needs a key name (\"" + name + "\" is none)");
            // The mouse buttons are not keys of the keyboard.
            if (scancodeOfKeyCode(*key) == 0) return fail("\"" + name + "\" is no key of the keyboard");
            e.kind = what == "key" ? Kind::KeyDown : Kind::KeyUp;
            e.key = *key;
            script.events_.push_back(e);
        } else if (what == "wheel") {
            long long notches = 0;
            if (!readInt(in, notches, -100, 100)) return fail("wheel needs a number of notches (-100 to 100)");
            e.kind = Kind::Wheel;
            e.x = int(notches);
            script.events_.push_back(e);
        } else if (what == "screenshot") {
            std::string file;
            // The name is read as one word, so it cannot contain spaces.
            if (!(in >> file)) return fail("screenshot needs a file");
            e.kind = Kind::Screenshot;
            e.file = std::filesystem::path(file).is_absolute() ? std::filesystem::path(file) : folder / file;
            script.events_.push_back(e);
        } else {
            return fail("\"" + what + "\" is not an event (move, press, release, drag, rightpress, rightrelease, key, keyup, wheel, screenshot)");
        }
        // Leftover words are an error, so "12 move 5 6 7" is refused rather than read as a move to
        // (5,6).
        if (std::string rest; in >> rest) return fail("\"" + rest + "\" is more than " + what + " takes");
    }
    // Lines may come in any order, and a drag reaches into frames that later lines also use. The
    // sort has to be stable to keep the written order within a frame; lastFrame relies on the
    // result too.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return script;
}

std::optional<InputScript> InputScript::load(const std::filesystem::path& file, std::string& problem) {
    // Binary mode leaves carriage returns in the text; the word reads in parse skip them as white
    // space.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = "cannot read " + file.string();
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    // Relative screenshot paths follow the script's own folder, or the current directory when the
    // script was named without one.
    std::optional<InputScript> script = parse(ss.str(), file.has_parent_path() ? file.parent_path() : ".", problem);
    if (!script) problem = file.string() + ", " + problem;
    return script;
}

}  // namespace engine
