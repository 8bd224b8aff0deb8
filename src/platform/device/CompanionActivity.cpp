/*
 * Answers static calls by name and carries call-backs the other way. callStatic records a call,
 * checks it against a table of names and argument counts, and then either throws or passes it to
 * run, which acts on the toast service, the log or the stored pages. notifyGame fills a queue that
 * beginFrame empties into the receiver. The class name is recorded and logged but plays no part in
 * choosing the method.
 */
#include "platform/device/CompanionActivity.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Toast.h"
#include "platform/device/UrlOpener.h"

namespace engine {
namespace {

struct Method {
    std::string_view name;
    // run() reads args[0] without a check of its own, so this count is what keeps that index in
    // range.
    size_t arity;
};

// What the activity answers, with the number of texts each one takes.
constexpr Method kMethods[] = {
    {"FBShare", 1},          {"shareIt", 1},           {"ShowToastMessage", 1},       {"SetToastObj", 0},
    {"LoadDummyExitView", 1}, {"LoadDummyMoreGamesView", 1}, {"showMoreGamesView", 2}, {"showExitView", 2},
    {"hideWebView", 0},
};

std::string joined(const std::vector<std::string>& args) {
    std::string out;
    for (const std::string& a : args) {
        // An empty `out` marks the first item even when that text is empty, since each item adds
        // at least its two quotes.
        if (!out.empty()) out += ", ";
        out += "\"" + UrlOpener::printable(a) + "\"";
    }
    return out;
}

}  // namespace

CompanionActivity::CompanionActivity(World& world) : world_(world) {}

std::optional<std::vector<std::string>> CompanionActivity::lastCall(std::string_view method) const {
    // Searches from the back, so the newest match wins; the caller gets a copy that outlives
    // clearCalls().
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
        if (it->method == method) return it->args;
    return std::nullopt;
}

void CompanionActivity::callStatic(std::string_view className, std::string_view method,
                                   const std::vector<std::string>& args) {
    calls_.push_back({std::string(className), std::string(method), args});
    const CompanionCall& call = calls_.back();
    Log::info("companion activity {}.{}({})", call.className, call.method, joined(call.args));

    const auto* known = std::find_if(std::begin(kMethods), std::end(kMethods),
                                     [&](const Method& m) { return m.name == method; });
    std::string failure;
    if (known == std::end(kMethods))
        failure = "the companion activity has no static method \"" + UrlOpener::printable(call.method) + "\"";
    else if (args.size() != known->arity)
        failure = fmt::format("{} takes {} argument(s), not {}", call.method, known->arity, args.size());
    else if (!failNext_.empty() && failNext_ == method) {
        // Disarmed on use, so one call fails. The name and count are tested first, so a malformed
        // call leaves the failure armed.
        failNext_.clear();
        failure = call.method + " failed on the device";
    }
    // No failure so far means the count matched, so args[0] exists. Only FBShare has its link
    // checked; shareIt takes any text.
    if (failure.empty() && method == "FBShare") {
        if (auto why = UrlOpener::refusal(args[0])) failure = "FBShare cannot share that link: " + *why;
    }
    if (!failure.empty()) {
        Log::error("{}", failure);
        // Thrown before run(), so a failed call leaves the toast and the pages as they were.
        throw CompanionCallFailed(failure);
    }
    run(calls_.back());
}

void CompanionActivity::run(const CompanionCall& call) {
    const std::string& m = call.method;
    if (m == "ShowToastMessage") {
        world_.service<Toast>().show(call.args[0]);
    } else if (m == "FBShare") {
        Log::info("companion activity: shared the link {}", call.args[0]);
    } else if (m == "shareIt") {
        Log::info("companion activity: share started ({})", call.args[0]);
    } else if (m == "LoadDummyExitView") {
        preloadedExit_ = preload(call.args[0], "exit");
    } else if (m == "LoadDummyMoreGamesView") {
        preloadedMoreGames_ = preload(call.args[0], "more-games");
    } else if (m == "showMoreGamesView" || m == "showExitView") {
        // Both views share one page slot, so opening one replaces the other's link. Only the first
        // of the two texts is used.
        showWebView(call.args[0]);
    } else if (m == "hideWebView") {
        webPage_.clear();
    }
    // "SetToastObj" only tells the device where its toasts go: nothing to do.
}

// The result overwrites the stored page, so an empty or refused link also clears one preloaded
// earlier.
std::string CompanionActivity::preload(const std::string& link, const char* what) {
    if (link.empty()) return {};
    if (auto why = UrlOpener::refusal(link)) {
        Log::warning("companion activity: the {} page \"{}\" is not loaded: {}", what, UrlOpener::printable(link), *why);
        return {};
    }
    return link;
}

void CompanionActivity::showWebView(const std::string& link) {
    // The page shows in the browser when the desktop allows; the view
    // counts as up once the link is accepted.
    if (world_.service<UrlOpener>().open(link)) webPage_ = link;
}

void CompanionActivity::notifyGame(std::string method, std::string arg) {
    pending_.emplace_back(std::move(method), std::move(arg));
}

void CompanionActivity::beginFrame() {
    if (pending_.empty()) return;
    GameObject* target = receiver_.get();
    if (!target) return;
    // Taken out first: a receiver may call the activity again.
    auto due = std::move(pending_);
    // A moved-from vector has no promised content, so it is emptied explicitly. Whatever a
    // receiver queues during the loop lands here and waits for the next frame.
    pending_.clear();
    for (auto& [method, arg] : due) target->sendMessage(method, Value(arg));
}

}  // namespace engine
