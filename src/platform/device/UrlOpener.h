#pragma once
// Opens links the game hands out: store pages, privacy and terms pages, the
// maker's other games. Links come from the scene and from downloaded
// configuration, so they are checked before anything sees them: only web
// and store links, written plainly, of a sane length. Nothing goes through a
// shell.
//
// Headless runs (tests, the driver, the bot) only record what was asked; a
// desktop run with a display may hand web links to the desktop's opener, as
// one argument of a program started directly.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Subsystem.h"

namespace engine {

class World;

class UrlOpener : public Subsystem {
public:
    // Longer than any store, privacy or promotion page; a link past this is
    // a mistake or an attack, not a page.
    static constexpr size_t kMaxLength = 2048;

    explicit UrlOpener(World& world);
    ~UrlOpener() override;

    // Why `url` may not be opened, or nothing when it may. Accepted: http,
    // https and market links (scheme case-insensitive) made only of the
    // characters a link may hold, escapes well formed; a web link names a
    // host (and maybe a port), without a user name or password.
    static std::optional<std::string> refusal(std::string_view url);

    // The store's page of an app: "market://details?id=" and the package.
    static std::string storeLink(std::string_view package);

    // Outside text as a log line may show it: cut to `max` bytes (with
    // "..." after), bytes outside printable ASCII written as \xNN, so a
    // hostile text cannot forge lines.
    static std::string printable(std::string_view text, size_t max = 120);

    // Records the link (and opens it when allowed); a refused link gets a
    // warning naming why and is neither recorded nor opened. True when the
    // link was accepted.
    bool open(std::string_view url);

    // Every accepted link in the order asked, for tests and the driver.
    const std::vector<std::string>& opened() const { return opened_; }
    void clearOpened() { opened_.clear(); }

    // Set by the window front end: only then, with the setting
    // "device.open_links" on and a display to show it, are web links handed
    // to the desktop.
    void setDesktop(bool desktop) { desktop_ = desktop; }

    void endFrame() override;

private:
    void launch(const std::string& url);
    void reap();

    std::vector<std::string> opened_;
    std::vector<int> children_;  // desktop openers not yet waited for
    bool desktop_ = false;
};

}  // namespace engine
