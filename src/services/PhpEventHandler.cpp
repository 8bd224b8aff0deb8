/*
 * Sends an event by opening an address made of EventURL and the escaped reference. PassEvent looks
 * only at the EventURL field; the setting declared here is not read in this code. Nothing is
 * queued or retried.
 */
#include "services/PhpEventHandler.h"

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/StaticRegistry.h"
#include "platform/core/World.h"
#include "platform/device/UrlOpener.h"

engine::Ref<PhpEventHandler> PhpEventHandler::Instance;

namespace {
ENGINE_STATIC_FIELD(PhpEventHandler, Instance);

const bool g_settings = [] {
    engine::Settings::current().declare("events.url", "",
                                        "address that event references are appended to (empty: events are not passed)");
    return true;
}();

// Letters, digits and these four marks may stand in a URL as they are. The ranges are spelled out
// so that the result does not depend on the locale.
bool unreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

}  // namespace

ENGINE_CLASS_TABLE(PhpEventHandler, b.field("EventURL", &PhpEventHandler::EventURL)
                                        .op("PassEvent", &PhpEventHandler::PassEvent))

void PhpEventHandler::onCreate() {
    Instance = this;
    (void)g_settings;
}

std::string PhpEventHandler::EscapeReference(const std::string& reference) {
    std::string out;
    // Works byte by byte: "a b&c" becomes "a%20b%26c", and a percent sign itself becomes "%25".
    // Bytes are read as unsigned so that those above 127, as in UTF-8 text, still give two hex
    // digits.
    for (unsigned char c : reference) {
        if (unreserved(c)) out += static_cast<char>(c);
        else out += fmt::format("%{:02X}", c);
    }
    return out;
}

void PhpEventHandler::PassEvent(const std::string& reference) {
    if (EventURL.empty()) {
        engine::Log::info("PhpEventHandler: no event address set; event \"{}\" not passed",
                          engine::UrlOpener::printable(reference));
        return;
    }
    world().service<engine::UrlOpener>().open(EventURL + EscapeReference(reference));
}
