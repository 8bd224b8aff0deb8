/*
 * Gives PhpEventHandler an address, passes it a reference and checks which addresses the UrlOpener
 * service was asked to open. The handler percent-escapes the reference and appends it to the
 * address, and it opens the result only when the address is a web link. Anything else is refused
 * with a warning in the log.
 */
#include "services/PhpEventHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/device/UrlOpener.h"
#include "SocialLaunch.h"

namespace {
using engine::LogCapture;
using engine::UrlOpener;

TEST(PhpEventHandlerTest, TheReferenceGoesAfterTheAddressEscapedAndOnlyLinksOpen) {
    struct Case {
        const char* what;
        std::string url;
        std::string reference;
        std::vector<std::string> opened;
    };
    // In "Menu&admin=1 x" the ampersand becomes %26, the equals sign %3D and the space %20, so it
    // stays one value. The underscore in "3_Start" needs no escaping.
    const std::vector<Case> cases = {
        {"plain", "https://events.example.com/event.php?ref=", "3_Start", {"https://events.example.com/event.php?ref=3_Start"}},
        {"a reference that would add a parameter", "https://events.example.com/e?ref=", "Menu&admin=1 x",
         {"https://events.example.com/e?ref=Menu%26admin%3D1%20x"}},
        {"a reference that would leave the address", "https://events.example.com/e?ref=", "@evil.example/#",
         {"https://events.example.com/e?ref=%40evil.example%2F%23"}},
        {"no address", "", "Menu", {}},
        {"an address that is no web link", "file:///etc/passwd?x=", "Menu", {}},
        {"a script", "javascript:alert(1);//", "Menu", {}},
    };
    for (const Case& c : cases) {
        socialtest::Launch launch;
        PhpEventHandler& h = launch.add<PhpEventHandler>([&](PhpEventHandler& p) { p.EventURL = c.url; });
        // Instance is static, so each row checks that it points to the handler of its own launch
        // and not to an earlier one.
        ASSERT_EQ(PhpEventHandler::Instance.get(), &h);
        h.PassEvent(c.reference);
        EXPECT_EQ(launch.world->service<UrlOpener>().opened(), c.opened) << c.what;
    }
}

TEST(PhpEventHandlerTest, ARefusedAddressIsAWarningNamingWhy) {
    socialtest::Launch launch;
    PhpEventHandler& h = launch.add<PhpEventHandler>([](PhpEventHandler& p) { p.EventURL = "ftp://events.example.com/?r="; });
    // The capture begins after the handler is added, so the warning found must come from
    // PassEvent.
    LogCapture log;
    h.PassEvent("Upgrade");
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "is not one the game opens"));
}

}  // namespace
