#pragma once
// The maker's companion activity on the device: sharing, toasts and the web
// pages of the exit and more-games views, reached by static calls by name
// with text arguments. Every call is recorded as asked; each does here what
// it can: "ShowToastMessage" shows the toast, the web views open their page
// through the URL opener, the shares keep what was shared.
//
// A call the activity has no method for, or with the wrong number of
// arguments, throws CompanionCallFailed, as a static call into the device
// does: the share action relies on that to pay nothing when sharing failed.
//
// The activity calls back into the game by method name ("OpenLink",
// "ExitApp", the hide-web-view notice): notifyGame queues such a call and
// the next frame delivers it as a message to the receiver object.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Subsystem.h"

namespace engine {

class World;

struct CompanionCall {
    std::string className;
    std::string method;
    std::vector<std::string> args;
};

struct CompanionCallFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class CompanionActivity : public Subsystem {
public:
    explicit CompanionActivity(World& world);

    // Records, then runs the method. Throws CompanionCallFailed for an
    // unknown method, a wrong argument count, a share of a link that cannot
    // be a link, or a failure armed with failNext.
    void callStatic(std::string_view className, std::string_view method, const std::vector<std::string>& args = {});

    // Every call in the order made, failed ones included.
    const std::vector<CompanionCall>& calls() const { return calls_; }
    // The arguments of the newest call of `method`, if any.
    std::optional<std::vector<std::string>> lastCall(std::string_view method) const;
    void clearCalls() { calls_.clear(); }

    // Makes the next call of `method` throw after it is recorded, as a
    // device whose share sheet is missing would (tests and the driver).
    void failNext(std::string method) { failNext_ = std::move(method); }

    // The page a web view shows, "" when none is up.
    const std::string& webPage() const { return webPage_; }
    // The exit and more-games pages loaded ahead by "LoadDummyExitView" and
    // "LoadDummyMoreGamesView" ("" when none).
    const std::string& preloadedExitPage() const { return preloadedExit_; }
    const std::string& preloadedMoreGamesPage() const { return preloadedMoreGames_; }

    // Where the activity's call-backs go: the object the game registered.
    void setReceiver(GameObject* receiver) { receiver_ = receiver; }
    GameObject* receiver() const { return receiver_.get(); }
    // A call-back by method name with one text, delivered on the next frame
    // (none is lost when no receiver is set: it waits for one).
    void notifyGame(std::string method, std::string arg = {});

    void beginFrame() override;

private:
    void run(const CompanionCall& call);
    // A preloaded page: empty means none configured; a link that could not
    // be opened is dropped with a warning.
    std::string preload(const std::string& link, const char* what);
    void showWebView(const std::string& link);

    World& world_;
    std::vector<CompanionCall> calls_;
    std::string failNext_;
    std::string webPage_;
    std::string preloadedExit_;
    std::string preloadedMoreGames_;
    Ref<GameObject> receiver_;
    std::vector<std::pair<std::string, std::string>> pending_;
};

}  // namespace engine
