/*
 * Schedules notifications through LocalNotifications and checks what is left after the
 * PreferenceStore that holds them is closed and opened again. Notifications live in their own
 * table inside the save's SQLite database, next to the preferences, so several tests also check
 * that neither disturbs the other. They come back sorted by due time, and an identifier names at
 * most one. Without a store they stay in memory for the run.
 */
#include "platform/device/LocalNotifications.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/Process.h"

namespace engine {
namespace {
using namespace std::chrono_literals;
using namespace std::string_literals;

LocalNotification note(std::int32_t id, std::chrono::seconds delay, std::string message) {
    // The values are picked to expose mixed-up columns: vibrate is false between two true flags,
    // and only the green part of the colour is a fraction.
    LocalNotification n;
    n.id = id;
    n.delay = delay;
    n.title = "Longshot";
    n.message = std::move(message);
    n.sound = true;
    n.vibrate = false;
    n.lights = true;
    n.smallIcon = "icon_heart";
    n.ticker = "Ticker";
    n.smallIconColor = {0, 0.5f, 0, 1};
    n.largeIcon = "app_icon";
    return n;
}

class LocalNotificationsTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    // Declared after dir, so the store is destroyed first and the database is closed before its
    // directory goes.
    std::unique_ptr<PreferenceStore> store = PreferenceStore::open(dir.path());

    void relaunch() {
        // Closes the old store before opening the same directory again, which a plain assignment
        // would do the other way round. Pointers taken from store.get() are dead afterwards, so
        // tests build a new LocalNotifications on the reopened store.
        store.reset();
        store = PreferenceStore::open(dir.path());
    }
};

TEST_F(LocalNotificationsTest, ScheduledNotificationsSurviveARestartWithEveryField) {
    {
        LocalNotifications device(store.get());
        // A fixed clock makes the due times exact: id 7 is due at 1000 + 86400 = 87400 and id 3 at
        // 1000 + 10800 = 11800. Id 3 must therefore come first although it was scheduled second.
        device.setClock([] { return std::int64_t(1000); });
        ASSERT_TRUE(device.schedule(note(7, 24h, " second")));
        ASSERT_TRUE(device.schedule(note(3, 3h, " first")));
    }
    store->setInt("Notificationtimerindex", 2);
    relaunch();
    EXPECT_EQ(store->getInt("Notificationtimerindex"), 2) << "the save itself must open as healthy beside the table";
    const std::vector<LocalNotification> kept = LocalNotifications(store.get()).scheduled();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].message, " first") << "soonest first";
    const LocalNotification& n = kept[1];
    EXPECT_EQ(n.id, 7);
    EXPECT_EQ(n.delay, 24h);
    EXPECT_EQ(n.scheduledAt, 1000);
    EXPECT_EQ(n.dueAt(), 1000 + 24 * 3600);
    EXPECT_EQ(n.title, "Longshot");
    EXPECT_EQ(n.message, " second");
    EXPECT_TRUE(n.sound);
    EXPECT_FALSE(n.vibrate);
    EXPECT_TRUE(n.lights);
    EXPECT_EQ(n.smallIcon, "icon_heart");
    EXPECT_EQ(n.ticker, "Ticker");
    EXPECT_FLOAT_EQ(n.smallIconColor.y, 0.5f);
    EXPECT_FLOAT_EQ(n.smallIconColor.x, 0.0f);
    EXPECT_EQ(n.largeIcon, "app_icon");
}

TEST_F(LocalNotificationsTest, CancelAllEmptiesTheTableAndASameIdentifierReplaces) {
    LocalNotifications device(store.get());
    device.schedule(note(1, 1h, "a"));
    // The same identifier overwrites the earlier entry, message and delay included, instead of
    // adding a row.
    device.schedule(note(1, 2h, "b"));
    ASSERT_EQ(device.scheduled().size(), 1u);
    EXPECT_EQ(device.scheduled()[0].message, "b");
    device.schedule(note(2, 2h, "c"));
    device.cancelAll();
    relaunch();
    EXPECT_TRUE(LocalNotifications(store.get()).scheduled().empty());
}

TEST_F(LocalNotificationsTest, TextsAreKeptByteForByteAndCannotReachTheSql) {
    // The s suffix keeps the text behind the embedded zero byte; a plain literal would end there
    // and test nothing.
    const std::vector<std::string> texts = {
        "'); DROP TABLE prefs; --", "\" OR 1=1 --", "nul\0inside"s, "\xFF\xFE not text", "", "line\nbreak",
    };
    LocalNotifications device(store.get());
    store->setInt("Coins", 500);
    for (size_t i = 0; i < texts.size(); ++i) {
        // The delay grows by an hour per text, so sorting by due time gives the texts back in
        // index order and kept[i] matches texts[i].
        LocalNotification n = note(std::int32_t(i), std::chrono::hours(i), texts[i]);
        n.title = texts[i];
        ASSERT_TRUE(device.schedule(n)) << i;
    }
    relaunch();
    const std::vector<LocalNotification> kept = LocalNotifications(store.get()).scheduled();
    ASSERT_EQ(kept.size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(kept[i].message, texts[i]) << i;
        EXPECT_EQ(kept[i].title, texts[i]) << i;
    }
    EXPECT_EQ(store->getInt("Coins"), 500);
}

TEST_F(LocalNotificationsTest, RefusedNotificationsAreNotKept) {
    LocalNotifications device(store.get());
    struct Case {
        const char* what;
        LocalNotification n;
    };
    const Case cases[] = {
        {"negative delay", note(1, -1s, "x")},
        {"a delay of decades", note(2, std::chrono::seconds(LocalNotifications::kMaxDelaySeconds + 1), "x")},
        {"negative identifier", note(-5, 1h, "x")},
    };
    LogCapture log;
    for (const Case& c : cases) EXPECT_FALSE(device.schedule(c.n)) << c.what;
    // One error per refused case, and a refusal leaves no entry behind.
    EXPECT_EQ(log.count(LogLevel::Error), std::size(cases));
    EXPECT_TRUE(device.scheduled().empty());
    EXPECT_TRUE(device.schedule(note(3, 0s, "now"))) << "no delay is a delay";
}

TEST_F(LocalNotificationsTest, AReaderOfAFreshSaveFindsNothingAndCreatesNothing) {
    // Starts with text in it, so the check below fails if read leaves the string untouched instead
    // of clearing it.
    std::string error = "unset";
    EXPECT_TRUE(LocalNotifications::read(*store, &error).empty());
    EXPECT_TRUE(error.empty()) << error;
    sqlite3_stmt* s = nullptr;
    // Asks SQLite's own schema table, since a second read through the class could not tell an
    // empty table from an absent one.
    ASSERT_EQ(sqlite3_prepare_v2(store->database(), "SELECT count(*) FROM sqlite_schema WHERE name = ?1", -1, &s, nullptr),
              SQLITE_OK);
    sqlite3_bind_text(s, 1, LocalNotifications::kTable, -1, SQLITE_STATIC);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(s, 0), 0) << "a reader made the table";
    // An open statement would keep the database connection from closing when the fixture drops the
    // store.
    sqlite3_finalize(s);
}

TEST_F(LocalNotificationsTest, TheWorldServiceUsesTheCurrentSave) {
    // Set before the world creates its service, which takes the store from here. The world ends
    // first, then the pointer is cleared, and only then does relaunch destroy the store, so
    // current does not point at a dead one.
    PreferenceStore::setCurrent(store.get());
    {
        World world;
        world.service<LocalNotifications>().schedule(note(9, 48h, "from the game"));
    }
    PreferenceStore::setCurrent(nullptr);
    relaunch();
    ASSERT_EQ(LocalNotifications::read(*store).size(), 1u);
    EXPECT_EQ(LocalNotifications::read(*store)[0].message, "from the game");
}

TEST_F(LocalNotificationsTest, WithoutASaveTheRunKeepsThemInMemory) {
    // Has to exist before the constructor below, which is where the warning is raised.
    LogCapture log;
    LocalNotifications device(nullptr);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "for this run only"));
    device.schedule(note(1, 2h, "later"));
    device.schedule(note(2, 1h, "sooner"));
    ASSERT_EQ(device.scheduled().size(), 2u);
    EXPECT_EQ(device.scheduled()[0].message, "sooner");
    device.cancelAll();
    EXPECT_TRUE(device.scheduled().empty());
}

}  // namespace
}  // namespace engine
