#pragma once
// The simulated local-notification package: notifications the app asks the
// device to show later, while the game is closed. On a phone the system
// keeps them across launches; here they are kept in the save database, in a
// table of their own beside the preferences, on the save's own connection
// (so under its data-directory lock), and a later launch finds them there.
// Nothing is ever shown: a headless run or the `notifications list` tool
// reads what is waiting.
//
// Reach it through the world: world.service<LocalNotifications>(). It keeps
// its table in the save current when it is made; with no save current it
// keeps the notifications for the run only and says so once.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Subsystem.h"

namespace engine {

class World;
class PreferenceStore;

struct LocalNotification {
    std::int32_t id = 0;
    std::chrono::seconds delay{0};  // from the moment it was scheduled
    std::string title;
    std::string message;
    bool sound = true;
    bool vibrate = true;
    bool lights = true;
    std::string smallIcon;
    std::string ticker;
    Color smallIconColor{1, 1, 1, 1};
    std::string largeIcon;
    // Filled in when scheduled: wall-clock seconds since 1970.
    std::int64_t scheduledAt = 0;

    std::int64_t dueAt() const { return scheduledAt + delay.count(); }
};

class LocalNotifications : public Subsystem {
public:
    static constexpr const char* kTable = "scheduled_notifications";
    // No device keeps a reminder for decades; a delay past this is a mistake.
    static constexpr std::int64_t kMaxDelaySeconds = 10LL * 365 * 24 * 3600;

    explicit LocalNotifications(World& world);
    // A service over a given save (the tools, tests of a second launch).
    explicit LocalNotifications(PreferenceStore* store);

    // Removes every notification this app has scheduled.
    void cancelAll();
    // Keeps `n` to be shown `n.delay` from now; an identifier already
    // scheduled is replaced, as the device does. False (and an error line)
    // when it is refused (negative or absurd delay, negative identifier) or
    // cannot be written; nothing is kept then.
    bool schedule(LocalNotification n);
    // What is waiting, soonest first.
    std::vector<LocalNotification> scheduled() const;

    // Reads what `store` holds without creating anything, for readers that
    // do not own the data directory. An empty list when nothing was ever
    // scheduled; `error` says why when the table cannot be read.
    static std::vector<LocalNotification> read(const PreferenceStore& store, std::string* error = nullptr);

    // The wall clock, replaceable so tests can tell launches apart.
    using Clock = std::function<std::int64_t()>;
    void setClock(Clock clock) { clock_ = std::move(clock); }

private:
    bool ensureTable();

    PreferenceStore* store_ = nullptr;
    bool tableReady_ = false;
    // Without a save: the run's own list.
    std::vector<LocalNotification> memory_;
    Clock clock_;
};

}  // namespace engine
