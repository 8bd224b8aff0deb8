// Arbitrary bytes as the common configuration document: applying it must
// stop cleanly wherever the bytes stop making sense, and whatever it wrote
// must still be a hub the game can run on.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "RemoteHub.h"
#include "services/AdTypes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzhub::RemoteHub& hub = fuzzhub::RemoteHub::get();
    hub.loader->IsXmlDataLoaded = false;
    hub.loader->ApplyCommonDocument(std::string_view(reinterpret_cast<const char*>(data), size));

    const AdManager& s = *hub.scheduler;
    // The page switches keep their sizes; the pages lists only overwrite.
    if (s.AdInPages.size() != 6 || s.MenuAdInPages.size() != 5) std::abort();
    // Once the whole document is in, the rotations it gave agree with its
    // Audience Network switch (a document that stops early may leave the
    // scene's lists beside its own switch).
    if (hub.loader->IsXmlDataLoaded && hub.networks->IsFBAdsOn == 0 &&
        (std::count(s.RotationAdsList.begin(), s.RotationAdsList.end(), adnetwork::kAudienceNetwork) != 0 ||
         std::count(s.RotationVideoAdsList.begin(), s.RotationVideoAdsList.end(), adnetwork::kAudienceNetwork) != 0))
        std::abort();
    // A document applied to its end has reset both rotations onto their lists
    // (index 0 for an empty one).
    const auto indexFits = [](int index, std::size_t size) {
        return size == 0 ? index == 0 : index >= 0 && static_cast<std::size_t>(index) < size;
    };
    if (hub.loader->IsXmlDataLoaded && (!indexFits(s.AdIndexAtRAdsList, s.RotationAdsList.size()) ||
                                        !indexFits(s.AdIndexAtVideoRAdsList, s.RotationVideoAdsList.size())))
        std::abort();
    return 0;
}
