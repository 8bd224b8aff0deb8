#pragma once
// Whether the device has a network to reach: what the game asks before it
// requests ads, offers the rate and share pop-ups or shows a web page.
//
// The answer comes from the setting "network.online": "true" and "false" say
// it outright; "auto" looks at the machine's interfaces (one that is up, not
// the loopback, with an address) without sending anything. Tests and the
// driver can override the answer while the game runs.

#include <optional>
#include <string_view>

#include "platform/core/Subsystem.h"

struct ifaddrs;

namespace engine {

class World;

class NetworkReachability : public Subsystem {
public:
    enum class Mode { Auto, Online, Offline };

    explicit NetworkReachability(World& world);

    // The setting's text as a mode; nothing for any other text.
    static std::optional<Mode> parseMode(std::string_view text);
    // Whether the list holds an interface that is up and running, is not the
    // loopback and has an IPv4 or IPv6 address.
    static bool hasExternalInterface(const ifaddrs* list);

    // The override when one is set, else what the setting says.
    bool isReachable() const;

    void setOverride(std::optional<bool> online) { override_ = online; }
    std::optional<bool> overrideValue() const { return override_; }

private:
    std::optional<bool> override_;
};

}  // namespace engine
