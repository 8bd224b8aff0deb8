#pragma once
// Passes an event reference to the maker's event address: the address with
// the reference after it, opened through the device's link opener, which
// refuses anything that is not a link.

#include <string>

#include "platform/core/ClassInfo.h"

class PhpEventHandler : public engine::Component {
    ENGINE_COMPONENT(PhpEventHandler, engine::Component)
public:
    static engine::Ref<PhpEventHandler> Instance;

    // Set in the scene (from the setting "events.url"); empty: events go nowhere.
    std::string EventURL;

    void onCreate() override;

    void PassEvent(const std::string& reference);

    // The reference as it goes after the address: characters that could
    // end the query value or start another are escaped.
    static std::string EscapeReference(const std::string& reference);
};
