/*
 * Checks two decisions about being online: which network interfaces count as a way out, and how
 * the "network.online" setting and a run-time override combine. The first test links ifaddrs lists
 * by hand and passes them to hasExternalInterface, so the interfaces of the test machine play no
 * part. The second parses mode words, then questions a service of a fresh World while it changes
 * the current Settings, which it puts back at the end.
 */
#include "platform/device/NetworkReachability.h"

#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <vector>

#include "platform/core/Settings.h"
#include "platform/core/World.h"

namespace engine {
namespace {

// A hand-made interface list, linked as getifaddrs would hand it out.
class Interfaces {
public:
    void add(const char* name, unsigned flags, int family) {
        entries_.push_back({});
        addresses_.push_back({});
        ifaddrs& e = entries_.back();
        e.ifa_name = const_cast<char*>(name);
        e.ifa_flags = flags;
        // A negative family leaves ifa_addr null, as the entry was value-initialised; that is how
        // a case asks for an interface without an address.
        if (family >= 0) {
            addresses_.back().ss_family = sa_family_t(family);
            e.ifa_addr = reinterpret_cast<sockaddr*>(&addresses_.back());
        }
    }
    const ifaddrs* list() {
        // Linking waits until the list is complete; the last entry keeps its null link. Writing i
        // + 1 < size() also copes with an empty list, where size() - 1 would wrap around.
        for (size_t i = 0; i + 1 < entries_.size(); ++i) entries_[i].ifa_next = &entries_[i + 1];
        return entries_.empty() ? nullptr : &entries_.front();
    }

private:
    // Reserved up front so the links and address pointers stay put.
    std::vector<ifaddrs> entries_ = reserve<ifaddrs>();
    std::vector<sockaddr_storage> addresses_ = reserve<sockaddr_storage>();
    template <class T>
    static std::vector<T> reserve() {
        std::vector<T> v;
        // Room for eight entries: a ninth add would reallocate and leave the stored ifa_addr
        // pointers dangling. Returning the vector keeps its buffer.
        v.reserve(8);
        return v;
    }
};

constexpr unsigned kUpRunning = IFF_UP | IFF_RUNNING;

TEST(NetworkReachabilityTest, OnlyAnInterfaceThatIsUpRunningNotLoopbackAndAddressedCounts) {
    struct Case {
        const char* what;
        unsigned flags;
        int family;  // -1: no address
        bool counts;
    };
    // Each refused row fails one condition; the last two show that either IP family will do.
    const Case cases[] = {
        {"loopback", kUpRunning | IFF_LOOPBACK, AF_INET, false},
        {"down", IFF_RUNNING, AF_INET, false},
        {"up without carrier", IFF_UP, AF_INET, false},
        {"no address", kUpRunning, -1, false},
        {"link-layer address only", kUpRunning, AF_PACKET, false},
        {"IPv4", kUpRunning, AF_INET, true},
        {"IPv6", kUpRunning | IFF_MULTICAST, AF_INET6, true},
    };
    for (const Case& c : cases) {
        Interfaces only;
        only.add("eth0", c.flags, c.family);
        EXPECT_EQ(NetworkReachability::hasExternalInterface(only.list()), c.counts) << c.what;
    }
    EXPECT_FALSE(NetworkReachability::hasExternalInterface(nullptr));

    // One usable interface anywhere in the list is enough.
    Interfaces machine;
    // The first two are refused, so the walk must go on to the third.
    machine.add("lo", kUpRunning | IFF_LOOPBACK, AF_INET);
    machine.add("wlan0", IFF_UP, AF_INET);
    machine.add("eth0", kUpRunning, AF_INET6);
    EXPECT_TRUE(NetworkReachability::hasExternalInterface(machine.list()));
}

TEST(NetworkReachabilityTest, TheSettingSaysTrueFalseOrAutoAndTheOverrideWins) {
    using Mode = NetworkReachability::Mode;
    EXPECT_EQ(NetworkReachability::parseMode("auto"), Mode::Auto);
    EXPECT_EQ(NetworkReachability::parseMode("true"), Mode::Online);
    EXPECT_EQ(NetworkReachability::parseMode("false"), Mode::Offline);
    // Matching is exact: capitals or a trailing blank give nullopt, which differs from Auto.
    for (const char* bad : {"", "yes", "TRUE", "on", "auto "})
        EXPECT_EQ(NetworkReachability::parseMode(bad), std::nullopt) << bad;

    Settings& settings = Settings::current();
    const std::string before = settings.getString("network.online");
    World world;
    NetworkReachability& net = world.service<NetworkReachability>();
    // The service already exists here, so a setting read once at its creation would fail.
    ASSERT_TRUE(settings.set("network.online", "false"));
    EXPECT_FALSE(net.isReachable());
    ASSERT_TRUE(settings.set("network.online", "true"));
    EXPECT_TRUE(net.isReachable());

    net.setOverride(false);
    EXPECT_FALSE(net.isReachable()) << "the run-time override wins over the setting";
    EXPECT_EQ(net.overrideValue(), false);
    // Now the two disagree the other way round: an override merely and-ed with the setting would
    // answer false.
    ASSERT_TRUE(settings.set("network.online", "false"));
    net.setOverride(true);
    EXPECT_TRUE(net.isReachable());
    net.setOverride(std::nullopt);
    EXPECT_FALSE(net.isReachable()) << "without the override the setting speaks again";
    settings.set("network.online", before);
}

}  // namespace
}  // namespace engine
