/*
 * Judges links against a fixed set of rules, records the ones that pass and may start the
 * desktop's opener for web links. open asks refusal first, then records, then launches only if the
 * desktop flag, the scheme, the setting and a display all allow it. refusal keeps no state, so the
 * social share can use it without opening anything. Started openers leave their process ids in a
 * list, which endFrame and the destructor go through to collect those that have finished.
 */
#include "platform/device/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"

extern char** environ;

namespace engine {
namespace {

// Plain ASCII ranges, so the answer does not depend on the locale.
bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The characters a link may hold as written: unreserved, reserved and the
// percent of an escape. Anything else (spaces, quotes, angle brackets,
// backslashes, bytes above ASCII) must come escaped.
bool isLinkChar(char c) {
    if (isAlpha(c) || isDigit(c)) return true;
    // strchr also finds the terminating zero of its string, so a zero byte has to be ruled out
    // first.
    return c != '\0' && std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr;
}

std::string lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values other than EOF, hence the unsigned char parameter.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

// The authority of a web link: a host name or address, maybe a port.
std::optional<std::string> authorityRefusal(std::string_view authority) {
    if (authority.empty()) return "it names no host";
    // What stands before an @ is not the host: in "a@b" the host is b.
    if (authority.find('@') != std::string_view::npos) return "it carries a user name or password";
    std::string_view host = authority;
    std::string_view port;
    // Brackets are handled first because the address inside holds colons, which the search below
    // would take for the start of a port. "[a::b]:80" splits into "a::b" and "80".
    if (host.front() == '[') {
        const size_t close = host.find(']');
        if (close == std::string_view::npos) return "its host address is not closed with ]";
        const std::string_view inside = host.substr(1, close - 1);
        // Only the characters are checked, not how the groups are arranged.
        if (inside.empty() || !std::all_of(inside.begin(), inside.end(), [](char c) { return isHex(c) || c == ':' || c == '.'; }))
            return "its host address is malformed";
        const std::string_view rest = host.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') return "its host address is malformed";
            port = rest.substr(1);
            if (port.empty()) return "its port is empty";
        }
    } else {
        const size_t colon = host.find(':');
        if (colon != std::string_view::npos) {
            port = host.substr(colon + 1);
            host = host.substr(0, colon);
            if (port.empty()) return "its port is empty";
        }
        // Needed besides the first check: ":80" is not empty, yet leaves nothing before the colon.
        if (host.empty()) return "it names no host";
        if (!std::all_of(host.begin(), host.end(), [](char c) { return isAlpha(c) || isDigit(c) || c == '-' || c == '.'; }))
            return "its host name holds characters no host name has";
        if (host.front() == '.' || host.front() == '-') return "its host name is malformed";
    }
    if (!port.empty()) {
        // At most five digits reach strtol, so the value cannot overflow: "00080" reads as 80,
        // while "65536" passes here and fails the range check.
        if (port.size() > 5 || !std::all_of(port.begin(), port.end(), isDigit)) return "its port is not a number";
        const long value = std::strtol(std::string(port).c_str(), nullptr, 10);
        if (value < 1 || value > 65535) return "its port is outside 1 to 65535";
    }
    return std::nullopt;
}

bool displayPresent() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x && *x) || (wayland && *wayland);
}

}  // namespace

UrlOpener::UrlOpener(World&) {}

// Collects only openers that have already ended; it does not wait for a running one, so shutdown
// is not held up.
UrlOpener::~UrlOpener() { reap(); }

std::optional<std::string> UrlOpener::refusal(std::string_view url) {
    if (url.empty()) return "the link is empty";
    if (url.size() > kMaxLength) return "the link is longer than " + std::to_string(kMaxLength) + " characters";
    for (char c : url) {
        // Where char is signed, a byte above 0x7F would compare as below 0x20 and get the wrong
        // reason; unsigned, it falls through to the next check.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) return "the link holds a control character";
        if (!isLinkChar(c)) return "the link holds a character a link may only carry escaped";
    }
    // Both digits must lie inside the link: a final "%41" passes, a final "%4" does not.
    for (size_t i = 0; i < url.size(); ++i)
        if (url[i] == '%' && (i + 2 >= url.size() || !isHex(url[i + 1]) || !isHex(url[i + 2])))
            return "the link holds a malformed % escape";

    size_t end = 0;
    if (!isAlpha(url[0])) return "the link does not start with a scheme";
    while (end < url.size() && (isAlpha(url[end]) || isDigit(url[end]) || url[end] == '+' || url[end] == '-' || url[end] == '.'))
        ++end;
    // The length is tested first, so a text without a colon, such as "https", is not read past its
    // end.
    if (end == url.size() || url[end] != ':') return "the link does not start with a scheme";
    const std::string scheme = lower(url.substr(0, end));
    if (scheme != "http" && scheme != "https" && scheme != "market")
        return "the scheme \"" + scheme + ":\" is not one the game opens (http, https, market)";

    const std::string_view rest = url.substr(end + 1);
    // substr gives what is left when the text is short, so "http:" is refused here without an
    // exception.
    if (rest.substr(0, 2) != "//") return "a " + scheme + " link must continue with //";
    const std::string_view afterSlashes = rest.substr(2);
    if (scheme == "market") {
        if (afterSlashes.empty()) return "the store link names nothing";
        return std::nullopt;
    }
    // The host part ends at the first of these characters, or at the end of the link:
    // "host:80/x@y" hands over "host:80", so an @ in the path is no reason to refuse.
    const size_t authorityEnd = afterSlashes.find_first_of("/?#");
    return authorityRefusal(afterSlashes.substr(0, authorityEnd));
}

// The package is neither checked nor escaped here; one with a space makes a link that refusal
// turns down.
std::string UrlOpener::storeLink(std::string_view package) { return "market://details?id=" + std::string(package); }

std::string UrlOpener::printable(std::string_view text, size_t max) {
    std::string shown;
    for (char c : text.substr(0, max)) {
        const auto u = static_cast<unsigned char>(c);
        // The backslash is escaped as well, so a written "\x0a" cannot pass for an escaped
        // newline. The limit counts input bytes, and each may grow to four characters.
        if (u < 0x20 || u >= 0x7F || c == '\\') shown += fmt::format("\\x{:02x}", u);
        else shown += c;
    }
    if (text.size() > max) shown += "...";
    return shown;
}

bool UrlOpener::open(std::string_view url) {
    if (auto why = refusal(url)) {
        Log::warning("refused to open the link \"{}\": {}", printable(url), *why);
        return false;
    }
    opened_.emplace_back(url);
    const std::string scheme = lower(url.substr(0, url.find(':')));
    const bool web = scheme == "http" || scheme == "https";
    // Store links stop at the record even in a desktop run, since only web links get past this
    // test.
    if (desktop_ && web && Settings::current().getBool("device.open_links") && displayPresent()) {
        Log::info("opening the link {}", opened_.back());
        launch(opened_.back());
    } else {
        Log::info("link recorded, not opened in this run: {}", opened_.back());
    }
    return true;
}

void UrlOpener::launch(const std::string& url) {
    // The link is one argument of the opener, never part of a command line:
    // no shell ever reads it.
    std::string program = "xdg-open";
    // The array needs the program name first and a null at the end. The strings belong to this
    // function and its caller, and must live until the spawn returns.
    std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns its error number instead of setting errno, so the warning reads rc.
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        Log::warning("could not start xdg-open to open a link: {}", std::strerror(rc));
        return;
    }
    children_.push_back(pid);
}

void UrlOpener::reap() {
    std::erase_if(children_, [](int pid) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        // A result of 0 means the opener still runs and its id stays for a later frame. ECHILD
        // means there is no such child left to wait for, so the id is dropped too.
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

void UrlOpener::endFrame() {
    if (!children_.empty()) reap();
}

}  // namespace engine
