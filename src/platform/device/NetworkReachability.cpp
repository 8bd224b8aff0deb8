/*
 * Decides whether a network is there from three sources in a fixed order: the override, then the
 * setting, then the machine's own interface list. isReachable stops at the first one that settles
 * it and lists the interfaces only when the mode comes out as Auto. The interface answer is not
 * kept, so it is worked out again at each call.
 */
#include "platform/device/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace engine {

NetworkReachability::NetworkReachability(World&) {}

std::optional<NetworkReachability::Mode> NetworkReachability::parseMode(std::string_view text) {
    // The match is exact and case-sensitive: "True" or an empty text gives nothing, and
    // isReachable then falls back to Auto.
    if (text == "auto") return Mode::Auto;
    if (text == "true") return Mode::Online;
    if (text == "false") return Mode::Offline;
    return std::nullopt;
}

bool NetworkReachability::hasExternalInterface(const ifaddrs* list) {
    for (const ifaddrs* a = list; a; a = a->ifa_next) {
        // An entry may come without an address, so the pointer is tested before the family is
        // read.
        if (!a->ifa_addr) continue;
        const int family = a->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = a->ifa_flags;
        if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK)) return true;
    }
    return false;
}

bool NetworkReachability::isReachable() const {
    if (override_) return *override_;
    const std::string text = Settings::current().getString("network.online");
    const std::optional<Mode> mode = parseMode(text);
    if (!mode) {
        // Read every time, so a wrong value would flood the log: say it once.
        static bool warned = false;
        if (!warned) Log::warning("network.online is \"{}\"; it takes auto, true or false; auto is used", text);
        warned = true;
    }
    switch (mode.value_or(Mode::Auto)) {
        case Mode::Online: return true;
        case Mode::Offline: return false;
        case Mode::Auto: break;
    }
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        Log::warning("cannot list the network interfaces ({}); the network counts as unreachable", std::strerror(errno));
        return false;
    }
    // The list must be freed here, after the last read of it; the failure branch above has none to
    // free.
    const bool online = hasExternalInterface(list);
    freeifaddrs(list);
    return online;
}

}  // namespace engine
