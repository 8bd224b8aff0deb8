// Arbitrary bytes as the menu-ad document: applying it must stop cleanly
// wherever the bytes stop making sense, and the lists it fills must still
// agree with one another.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "RemoteHub.h"
#include "services/WebViewController.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzhub::RemoteHub& hub = fuzzhub::RemoteHub::get();
    AdManager& s = *hub.scheduler;
    s.MgImgLinkList.clear();
    s.MgLinkToList.clear();
    s.MgImgList.clear();
    hub.loader->ApplyMenuAdDocument(std::string_view(reinterpret_cast<const char*>(data), size));

    if (s.MenuAdImgLink.size() != s.MenuAdLinkTo.size()) std::abort();
    if (!s.MenuAdTextures.empty() && s.MenuAdTextures.size() != s.MenuAdImgLink.size()) std::abort();
    if (s.MgImgList.size() != s.MgImgLinkList.size() || s.MgLinkToList.size() > s.MgImgLinkList.size()) std::abort();
    const std::string package = WebViewController::PackageId();
    for (const std::string& link : s.MgLinkToList)
        if (link.find(package) != std::string::npos) std::abort();
    for (const std::string& link : s.MenuAdLinkTo)
        if (link.find(package) != std::string::npos) std::abort();
    return 0;
}
