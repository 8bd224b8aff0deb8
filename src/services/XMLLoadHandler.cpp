/*
 * Downloads two XML documents and the pictures they name, and writes the results into AdManager.
 * onFirstRun starts a routine for each address that is set; both go through downloadDocument,
 * which hands the body to an Apply method that parses it and runs applyCommon or applyMenuAd.
 * Those two write field by field and throw DocumentStop at the first required value that is
 * missing or malformed; the Read methods catch and log it. The menu-ad document then starts two
 * picture chains, LoadMenuAd and DownloadImg, which fill lists of texture names by index. Either
 * document can open the menu, depending on the first entry of MenuAdInPages.
 */
#include "services/XMLLoadHandler.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/StaticRegistry.h"
#include "platform/core/World.h"
#include "platform/device/HttpClient.h"
#include "platform/device/ImageDecoder.h"
#include "platform/device/UrlOpener.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/TextureStore.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/SpriteRegistry.h"
#include "services/AdManager.h"
#include "services/AllAdsHandler.h"
#include "services/MenuAdPageHandler.h"
#include "services/MoreGamesHandler.h"
#include "services/WebViewController.h"
#include "services/WelcomePageHandler.h"

using engine::Log;
using engine::XmlNode;

engine::Ref<XMLLoadHandler> XMLLoadHandler::Instance;

namespace {
ENGINE_STATIC_FIELD(XMLLoadHandler, Instance);

// The lambda runs while static objects are initialised, so the setting is declared without a call
// from elsewhere; the bool only gives it something to initialise.
const bool g_remoteSettings = [] {
    engine::Settings::current().declare("remote.common_url", "",
                                        "address of the common configuration document (ad rotation, delays, pop-up "
                                        "levels); empty: none is downloaded");
    return true;
}();

// Sizes of the two page lists. A document may send fewer values; more than this stops it.
constexpr std::size_t kAdInPagesEntries = 6;
constexpr std::size_t kMenuAdInPagesEntries = 5;
// Highest number tried in the numbered attributes: mimg1 to mimg9 are looked at, a mimg10 would be
// ignored. The more-games limit below works the same way.
constexpr int kOrientationAds = 9;
constexpr int kMoreGamesImages = 10;

// Why applying a document stopped where it did.
class DocumentStop : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Makes text that came from outside printable before it goes into a log line or a stop message.
std::string shown(std::string_view outside) { return engine::UrlOpener::printable(outside); }

// The exception unwinds through applyCommon or applyMenuAd to the Read method that logs it, so one
// missing element ends the rest of the document.
XmlNode requiredChild(XmlNode parent, const char* name) {
    XmlNode child = parent.child(name);
    if (!child) throw DocumentStop(fmt::format("element {} missing in {}", name, parent.name()));
    return child;
}

// An empty value passes here; only an absent attribute stops the document. The number readers
// below refuse empty text themselves.
std::string requiredText(XmlNode element, const char* name) {
    std::optional<std::string> value = element.attribute(name);
    if (!value) throw DocumentStop(fmt::format("attribute {} missing in {}", name, element.name()));
    return *std::move(value);
}

// The result is a view into the caller's text, so that text has to outlive it.
std::string_view trimmed(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

// Whole decimal integers, with spaces around and a sign allowed, as the
// platform's number parser takes them.
std::optional<int> parseInt(std::string_view text) {
    // std::from_chars accepts neither leading spaces nor a plus sign, so both are taken off first:
    // " +7 " is parsed as "7".
    text = trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test refuses leftovers: "12a" stops at the a and "2.5" at the point, so both give
    // nullopt. A number too big for int is reported through ec.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A delay that is not a finite number would stall or fire every pop-up at
// once, so it does not parse.
std::optional<float> parseFloat(std::string_view text) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    const float single = static_cast<float>(value);
    // Tested after the narrowing, because 1e39 fits a double but not a float. It also catches
    // "inf" and "nan", which std::from_chars accepts.
    if (!std::isfinite(single)) return std::nullopt;
    return single;
}

int requiredInt(XmlNode element, const char* name) {
    const std::string text = requiredText(element, name);
    if (std::optional<int> value = parseInt(text)) return *value;
    throw DocumentStop(fmt::format("{} of {}: \"{}\" is not an integer", name, element.name(), shown(text)));
}

float requiredFloat(XmlNode element, const char* name) {
    const std::string text = requiredText(element, name);
    if (std::optional<float> value = parseFloat(text)) return *value;
    throw DocumentStop(fmt::format("{} of {}: \"{}\" is not a number", name, element.name(), shown(text)));
}

// "2_5_9". Parsed whole before anything is replaced, so a bad piece leaves
// the list the game had instead of half of a new one. An empty value is one
// empty piece, which does not parse.
std::vector<int> requiredIntList(XmlNode element, const char* name) {
    const std::string text = requiredText(element, name);
    std::vector<int> list;
    // rest and piece are views into text, which must stay unchanged until the loop ends.
    std::string_view rest = text;
    for (;;) {
        // For "2_5_9" the pieces are 2, 5 and 9; at the last one find gives npos, substr takes all
        // that is left and the loop ends. "2_" leaves an empty last piece and stops the document.
        const std::size_t cut = rest.find('_');
        const std::string_view piece = rest.substr(0, cut);
        std::optional<int> value = parseInt(piece);
        if (!value)
            throw DocumentStop(fmt::format("{} of {}: \"{}\" is not a list of integers", name, element.name(), shown(text)));
        list.push_back(*value);
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
    }
    return list;
}

// The pages lists overwrite from entry 0 and keep what lies beyond.
void overwriteEntries(std::vector<int>& target, const std::vector<int>& values, std::size_t capacity, XmlNode element,
                      const char* name) {
    // Checked before target is touched, so a list that is too long changes nothing.
    if (values.size() > capacity)
        throw DocumentStop(fmt::format("{} of {} has {} values, at most {} fit", name, element.name(), values.size(), capacity));
    // Only grows the list. With room for 6 and a target of 1,1,1,1,1,1, the values 0,2 give
    // 0,2,1,1,1,1.
    if (target.size() < capacity) target.resize(capacity, 0);
    std::copy(values.begin(), values.end(), target.begin());
}

// While the Audience Network is off its code has no place in a rotation.
std::vector<int> rotation(std::vector<int> codes, int isFBAdsOn) {
    // Removes every occurrence and keeps the order of the others. The list may come out empty.
    if (isFBAdsOn == 0) std::erase(codes, adnetwork::kAudienceNetwork);
    return codes;
}

// An empty list reads as 0, the same value that means the menu ad is switched off.
int firstEntry(const std::vector<int>& list) { return list.empty() ? 0 : list.front(); }

// The loader opens the menu itself only for a player who has been let in
// already and is not looking at the welcome page.
bool playerLetIn() {
    // When no welcome page exists it counts as not showing, and the saved flag alone decides.
    const bool welcomeShowing = WelcomePageHandler::instance && WelcomePageHandler::instance->gameObject().activeSelf();
    return !welcomeShowing && engine::Prefs::getString("IsGotWelcomeGift", "false") == "true";
}

void openMenuNow(AdManager& hub) { hub.startRoutine(hub.OpenMenuScene(0, true)); }

// A text that does not parse leaves an empty document, and applying it
// stops at once.
XmlNode parsed(engine::XmlDocument& document, std::string_view text, const char* rootName) {
    if (document.parse(text)) Log::info("------------------------ loaded");
    else Log::info("----------------Error loading :\n{}", document.error());
    return document.root(rootName);
}

// Gives null for an index outside the list. The pointer goes stale once the vector is reassigned
// or resized, so the routines look it up again after each wait.
template <class T>
T* slot(std::vector<T>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? &list[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace

ENGINE_CLASS_TABLE(XMLLoadHandler, b.field("IsXmlDataLoaded", &XMLLoadHandler::IsXmlDataLoaded)
    .field("NextMGIndex", &XMLLoadHandler::NextMGIndex)
    .op("LoadAllCommonXML", &XMLLoadHandler::LoadAllCommonXML)
    .op("LoadMenuAdXML", &XMLLoadHandler::LoadMenuAdXML)
    .op("ReadAllCommonXmlData", &XMLLoadHandler::ReadAllCommonXmlData)
    .op("ReadMenuAdXmlData", &XMLLoadHandler::ReadMenuAdXmlData)
    .op("IsFoundInList", &XMLLoadHandler::IsFoundInList)
    .op("LoadMenuAd", &XMLLoadHandler::LoadMenuAd)
    .op("IsFoundMGLink", &XMLLoadHandler::IsFoundMGLink))

std::string XMLLoadHandler::MenuAdTextureName(int index) { return fmt::format("remote/menuad/{}", index); }
// One name serves a slot twice: DownloadImg registers the sprite and the texture under it.
std::string XMLLoadHandler::MoreGamesSpriteName(int index) { return fmt::format("remote/moregames/{}", index); }

// Naming g_remoteSettings here keeps the constant from counting as unused.
void XMLLoadHandler::onCreate() {
    (void)g_remoteSettings;
    Instance = this;
}

// Boot's one start of both downloads. An address left empty means the
// publisher runs this build without a server: nothing is asked of the network.
void XMLLoadHandler::onFirstRun() {
    IsXmlDataLoaded = false;
    AdManager* hub = AdManager::instance.get();
    if (!hub) {
        Log::error("XMLLoadHandler: no ad hub to configure");
        return;
    }
    // The two downloads run side by side and neither waits for the other, so either document may
    // be applied first.
    if (!hub->AllCommonUrl.empty()) startRoutine(LoadAllCommonXML());
    if (!hub->MenuAdUrl.empty()) startRoutine(LoadMenuAdXML());
}

engine::Routine XMLLoadHandler::LoadAllCommonXML() {
    AdManager* hub = AdManager::instance.get();
    // The flag is set before the first wait, so a second call ends at once even while the download
    // is still running. Nothing resets it, so a failed download is not tried again either.
    if (commonStarted_ || !hub) co_return;
    commonStarted_ = true;
    co_await downloadDocument(hub->AllCommonUrl, "------------------------XML Reader Start",
                              &XMLLoadHandler::ApplyCommonDocument);
}

engine::Routine XMLLoadHandler::LoadMenuAdXML() {
    AdManager* hub = AdManager::instance.get();
    // A flag of its own, so that starting one document never blocks the other.
    if (menuAdStarted_ || !hub) co_return;
    menuAdStarted_ = true;
    co_await downloadDocument(hub->MenuAdUrl, "------------------------MenuAdXML Reader Start",
                              &XMLLoadHandler::ApplyMenuAdDocument);
}

// Both documents come the same way: one try, no retry, and a failure of the
// network or the server leaves everything as the scene set it.
engine::Routine XMLLoadHandler::downloadDocument(std::string url, const char* startLine,
                                                 void (XMLLoadHandler::*apply)(std::string_view)) {
    AdManager* hub = AdManager::instance.get();
    if (!hub || !hub->isWifi_OR_Data_Availble()) {
        Log::info("No Internet Connection to get XML data");
        co_return;
    }
    Log::error("{}", startLine);
    // The coroutine holds the shared pointer through the wait, which keeps the raw pointer inside
    // the lambda valid.
    std::shared_ptr<engine::HttpRequest> request = engine::HttpClient::of(world()).get(url, engine::HttpBody::Document);
    engine::HttpRequest* pending = request.get();
    co_await engine::WaitUntil([pending] { return pending->done(); });
    if (!request->result().ok()) {
        Log::info("---------- error DoSomething");
        Log::warning("{} not loaded: {}", shown(url), shown(request->result().error));
        co_return;
    }
    Log::info("implement code");
    (this->*apply)(request->result().body);
}

void XMLLoadHandler::ApplyCommonDocument(std::string_view text) {
    // MainNode stays set afterwards, so ReadAllCommonXmlData can apply the same document again
    // without a download.
    MainNode = parsed(commonDocument_, text, "GameData");
    ReadAllCommonXmlData();
}

void XMLLoadHandler::ApplyMenuAdDocument(std::string_view text) {
    MainMenuAdNode = parsed(menuAdDocument_, text, "games");
    // The old node belonged to the document just replaced, and applyMenuAd may stop before it sets
    // a new one.
    MoreGamesNode = {};
    ReadMenuAdXmlData();
}

// ---- the common document ------------------------------------------------------

void XMLLoadHandler::ReadAllCommonXmlData() {
    Log::info("---------- ReadingXmlData ------------");
    try {
        applyCommon();
        // Reached only when applyCommon returns normally. After a stop the flag keeps its value,
        // although some fields may already be new.
        IsXmlDataLoaded = true;
    } catch (const DocumentStop& stop) {
        Log::error("common document applied only up to the fault: {}", stop.what());
    }
}

void XMLLoadHandler::applyCommon() {
    AdManager* hub = AdManager::instance.get();
    if (!hub) throw DocumentStop("no ad hub to configure");
    if (!MainNode) throw DocumentStop("no GameData element");
    AllAdsHandler* networks = AllAdsHandler::instance.get();

    const XmlNode levels = requiredChild(MainNode, "PopUpLvls");
    // Each field is replaced on its own: if ShareInLvls is malformed, RatingPopInLevels already
    // holds the new list while the two others keep the old ones.
    hub->RatingPopInLevels = requiredIntList(levels, "RateInLvls");
    hub->SharingPopInLevels = requiredIntList(levels, "ShareInLvls");
    hub->Watchvideoupgradelevelcomplete = requiredIntList(levels, "Unlockupgradevideo");

    const XmlNode coins = requiredChild(MainNode, "Coins");
    hub->RateCoins = requiredInt(coins, "RateCoins");
    hub->ShareCoins = requiredInt(coins, "ShareCoins");

    // Without the element the Audience Network is on with the placements
    // the game was built with.
    int isFBAdsOn = 1;
    if (const XmlNode fb = MainNode.child("FBAds")) {
        isFBAdsOn = requiredInt(fb, "On");
        if (networks) networks->IsFBAdsOn = isFBAdsOn;
        // Placements are read for exactly 1, while rotation drops the network's code for exactly
        // 0. With On at 0 the Normal and Rewarded attributes may therefore be missing.
        if (isFBAdsOn == 1) {
            // Read even when there is no handler to store it, so the same document stops at the
            // same place in both cases.
            std::string normal = requiredText(fb, "Normal");
            if (networks) networks->FBInterstitialID = std::move(normal);
            std::string rewarded = requiredText(fb, "Rewarded");
            if (networks) networks->FBRewardedID = std::move(rewarded);
        }
    } else if (networks) {
        networks->IsFBAdsOn = 1;
    }
    if (!networks) Log::error("XMLLoadHandler: no ad network handler for the Audience Network settings");

    const XmlNode types = requiredChild(MainNode, "AdType");
    // Needs isFBAdsOn, which is why FBAds is handled before AdType.
    hub->RotationAdsList = rotation(requiredIntList(types, "RotationType"), isFBAdsOn);
    hub->RotationVideoAdsList = rotation(requiredIntList(types, "RotationRewardType"), isFBAdsOn);

    const XmlNode desc = requiredChild(MainNode, "Desc");
    hub->RateDesc = requiredText(desc, "RateDesc");
    hub->ShareDesc = requiredText(desc, "ShareDesc");

    const XmlNode delays = requiredChild(MainNode, "Addelay");
    hub->LcAdDelay = requiredFloat(delays, "lcaddelay");
    hub->LfAdDelay = requiredFloat(delays, "lfaddelay");
    hub->PreLfAdDelay = requiredFloat(delays, "prelfdelay");
    // One attribute feeds two delays, so the document cannot set them apart.
    const float upgradeDelay = requiredFloat(delays, "upldelay");
    hub->LsAdDelay = upgradeDelay;
    hub->UpgradeAdDelay = upgradeDelay;
    hub->AdDelay = requiredInt(delays, "Addelay");
    // Must follow the line that sets AdDelay. With a delay of 30 this gives -30: the last ad
    // counts as shown one full delay before time zero.
    hub->LastAdShownTime = static_cast<float>(-hub->AdDelay);
    hub->AdStartdelay = requiredInt(delays, "AdStartdelay");

    hub->ShareUrl = requiredText(requiredChild(MainNode, "shareLink"), "urlFB");

    const XmlNode adIn = requiredChild(MainNode, "AdIn");
    overwriteEntries(hub->AdInPages, requiredIntList(adIn, "pages"), kAdInPagesEntries, adIn, "pages");
    // Optional: without the attribute the hub keeps its list, and the test below works on those
    // older values.
    if (adIn.hasAttribute("MenuAdInPages"))
        overwriteEntries(hub->MenuAdInPages, requiredIntList(adIn, "MenuAdInPages"), kMenuAdInPagesEntries, adIn,
                         "MenuAdInPages");
    // With the menu ad switched off there is no picture to wait for.
    if (playerLetIn() && firstEntry(hub->MenuAdInPages) == 0) {
        // First entry 0 opens the menu here; with 1 it is LoadMenuAd that opens it, once picture 0
        // is stored. Coming before the remaining reads, this is not held back by a fault further
        // down.
        Log::error("xml load handler call menuscene medu ad disabled case");
        openMenuNow(*hub);
    }
    // startFrom is required; the two attributes after it are optional, and leaving them out keeps
    // the hub's values.
    hub->AdsStartFromSession = requiredInt(adIn, "startFrom");
    if (adIn.hasAttribute("moregames")) hub->IsMoreGamesOn = requiredInt(adIn, "moregames");
    if (adIn.hasAttribute("IsMenuAdOnlyOnce")) hub->IsMenuAdOnlyOnce = requiredInt(adIn, "IsMenuAdOnlyOnce");
    // The new rotations take effect now, whatever the rest of the document holds.
    hub->SetInitialAdIndex(true);

    // Checks presence only: a Notification element without onesignal stops the document here,
    // while the value itself is not kept.
    if (const XmlNode notification = MainNode.child("Notification")) requiredText(notification, "onesignal");

    hub->DailyRewardStartFromSessionCount = requiredInt(requiredChild(MainNode, "Dialyreward"), "startFrom");

    if (const XmlNode play = MainNode.child("PlayServices")) hub->PlayServicesStartFrom = requiredInt(play, "startFrom");
}

// ---- the menu-ad document ---------------------------------------------------------

void XMLLoadHandler::ReadMenuAdXmlData() {
    try {
        applyMenuAd();
    } catch (const DocumentStop& stop) {
        Log::error("menu-ad document applied only up to the fault: {}", stop.what());
    }
}

// True in two cases: the link contains this game's package id, or a listed link contains the whole
// new link. The second test has a direction: with "a/b" listed, "a/b?x=1" still counts as new. It
// reads MenuAdLinkTo, so applyMenuAd has to clear that list before its first call.
bool XMLLoadHandler::IsFoundInList(const std::string& link) {
    const std::string package = WebViewController::PackageId();
    if (!package.empty() && link.find(package) != std::string::npos) {
        Log::info("----------found same identifier");
        return true;
    }
    AdManager* hub = AdManager::instance.get();
    if (!hub) return false;
    return std::any_of(hub->MenuAdLinkTo.begin(), hub->MenuAdLinkTo.end(),
                       [&link](const std::string& listed) { return listed.find(link) != std::string::npos; });
}

void XMLLoadHandler::applyMenuAd() {
    AdManager* hub = AdManager::instance.get();
    if (!hub) throw DocumentStop("no ad hub to configure");
    if (!MainMenuAdNode) throw DocumentStop("no games element");
    // The three lists share one index, so they are emptied together. A stop further down leaves
    // them with what was collected up to then, not with the scene's entries.
    hub->MenuAdImgLink.clear();
    hub->MenuAdLinkTo.clear();
    hub->MenuAdTextures.clear();

    const std::string package = WebViewController::PackageId();
    // An element named after this game's package id is preferred, and its own ad goes to the head
    // of the list. Otherwise "common" stands in, and only its MgLink and exitLink are used.
    XmlNode entry = package.empty() ? XmlNode() : MainMenuAdNode.child(package);
    if (!entry) {
        Log::info("bundle identifier node not found");
        entry = requiredChild(MainMenuAdNode, "common");
    } else {
        // Both values are read before either is stored, so a missing linkto cannot leave the two
        // lists with different lengths.
        const std::string image = requiredText(entry, "mimg");
        const std::string target = requiredText(entry, "linkto");
        if (!IsFoundInList(target)) {
            hub->MenuAdImgLink.push_back(image);
            hub->MenuAdLinkTo.push_back(target);
        }
    }

    const XmlNode orientation =
        requiredChild(MainMenuAdNode, hub->Game_Resolution == GameResolution::LandScape ? "LandScape" : "Portrait");
    for (int i = 1; i <= kOrientationAds; ++i) {
        std::optional<std::string> image = orientation.attribute(fmt::format("mimg{}", i));
        // Gaps in the numbering are passed over. An image that is present, however, must have its
        // linkto with the same number, or the document stops.
        if (!image) continue;
        const std::string targetName = fmt::format("linkto{}", i);
        const std::string target = requiredText(orientation, targetName.c_str());
        // Skips ads for this game itself and ads for a game already listed.
        if (IsFoundInList(target)) continue;
        hub->MenuAdImgLink.push_back(*std::move(image));
        hub->MenuAdLinkTo.push_back(target);
    }

    hub->MgLink = requiredText(entry, "MgLink");
    hub->ExitLink = requiredText(entry, "exitLink");

    MoreGamesNode = MainMenuAdNode.child("moregames");
    if (MoreGamesNode) {
        // Collected in local lists first, so the stop for a document without images leaves the
        // hub's more-games lists as they were.
        std::vector<std::string> images;
        for (int i = 1; i <= kMoreGamesImages; ++i)
            if (std::optional<std::string> image = MoreGamesNode.attribute(fmt::format("mgImgLink{}", i)))
                images.push_back(*std::move(image));
        if (images.empty()) throw DocumentStop("moregames holds no image");
        std::vector<std::string> links;
        for (std::size_t i = 1; i <= images.size(); ++i)
            if (std::optional<std::string> link = MoreGamesNode.attribute(fmt::format("mgLinkto{}", i)))
                links.push_back(*std::move(link));
        // Same positions in both lists; walking back keeps two neighbours
        // that both promote this game from hiding each other.
        if (!package.empty()) {
            // The condition tests i before lowering it: for 3 links the body sees 2, 1 and 0, and
            // the unsigned index never wraps inside it.
            for (std::size_t i = links.size(); i-- > 0;) {
                if (links[i].find(package) == std::string::npos) continue;
                links.erase(links.begin() + static_cast<std::ptrdiff_t>(i));
                images.erase(images.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        hub->MgImgLinkList = std::move(images);
        hub->MgLinkToList = std::move(links);
        // An empty name means no picture yet, which IsFoundMGLink relies on. The list must have
        // its full size before DownloadImg starts, because that writes by slot.
        hub->MgImgList.assign(hub->MgImgLinkList.size(), std::string());
        // A list of only this game's own entries leaves nothing to fetch.
        if (!hub->MgImgLinkList.empty()) startRoutine(DownloadImg(hub->MgImgLinkList.front(), 0));
    }

    // Placed before the menu-ad check, so a document that lists no ad still gets here. MgLink and
    // ExitLink already hold the new values.
    if (WebViewController::instance) WebViewController::instance->LoadDummyUrls();
    else Log::error("XMLLoadHandler: no web-view bridge to pre-load the more-games and exit pages");

    if (hub->MenuAdImgLink.empty()) throw DocumentStop("no menu ad listed");
    hub->MenuAdTextures.assign(hub->MenuAdImgLink.size(), std::string());
    // Only picture 0 is started here; LoadMenuAd starts the others once that one is stored.
    if (!hub->MenuAdImgLink.front().empty()) startRoutine(LoadMenuAd(0));
}

// ---- pictures ---------------------------------------------------------------------

engine::Routine XMLLoadHandler::LoadMenuAd(int index) {
    Log::info("---- LoadMenuAd Index={}", index);
    AdManager* hub = AdManager::instance.get();
    const std::string* address = hub ? slot(hub->MenuAdImgLink, index) : nullptr;
    if (!address) {
        Log::info("menuAd not loaded=no menu ad {}", index);
        co_return;
    }
    std::shared_ptr<engine::HttpRequest> request = engine::HttpClient::of(world()).get(*address, engine::HttpBody::Image);
    engine::HttpRequest* pending = request.get();
    co_await engine::WaitUntil([pending] { return pending->done(); });
    if (!request->result().ok()) {
        Log::info("menuAd not loaded={}", shown(request->result().error));
        co_return;
    }
    std::variant<engine::DecodedImage, std::string> decoded =
        engine::decodeImage(request->result().body, engine::ImageLimits::fromSettings());
    if (std::string* why = std::get_if<std::string>(&decoded)) {
        Log::info("menuAd not loaded={}", shown(*why));
        co_return;
    }
    // Looked up afresh, because during the wait the hub may have gone or the list may have been
    // replaced by a shorter one.
    hub = AdManager::instance.get();
    std::string* texture = hub ? slot(hub->MenuAdTextures, index) : nullptr;
    if (!texture) co_return;
    Log::info("------------- MenuAdDownloaded Index={}:::MenuadinPages={}", index, firstEntry(hub->MenuAdInPages));
    const std::string name = MenuAdTextureName(index);
    // The texture is stored before its name goes into the list, so a name found there already has
    // its picture.
    engine::TextureStore::of(world()).add(name, std::get<engine::DecodedImage>(std::move(decoded)));
    *texture = name;
    // Without this exit every later picture would start the whole loop below again.
    if (index != 0) co_return;

    if (MenuAdPageHandler* page = MenuAdPageHandler::instance.get(); page && page->MenuAdImgNew)
        page->MenuAdImgNew->setTexture(name);
    hub->SetCurrentMenuAdIndex();
    // The counterpart of the 0 case in applyCommon. MenuAdInPages is read at this moment, so the
    // outcome can depend on whether the common document was applied first.
    if (playerLetIn() && firstEntry(hub->MenuAdInPages) == 1) openMenuNow(*hub);
    for (int i = 1; i < static_cast<int>(hub->MenuAdTextures.size()); ++i) startRoutine(LoadMenuAd(i));
}

// Finds another slot with the same address whose picture is already in, or gives -1. For addresses
// A, B, A and index 2 the answer is 0 if slot 0 was filled; if that download failed its name is
// empty, the answer is -1 and A is fetched again.
int XMLLoadHandler::IsFoundMGLink(int index) {
    AdManager* hub = AdManager::instance.get();
    const std::string* address = hub ? slot(hub->MgImgLinkList, index) : nullptr;
    if (!address) {
        Log::error("XMLLoadHandler IsFoundMGLink error =no more-games image {}", index);
        return -1;
    }
    for (int i = 0; i < static_cast<int>(hub->MgImgLinkList.size()); ++i) {
        if (i == index || hub->MgImgLinkList[static_cast<std::size_t>(i)] != *address) continue;
        if (const std::string* image = slot(hub->MgImgList, i); image && !image->empty()) return i;
    }
    return -1;
}

// One picture at a time: each fetch starts the next, and the panel's list is
// built once every slot has had its turn.
engine::Routine XMLLoadHandler::DownloadImg(std::string url, int index) {
    // Kept apart from NextMGIndex: a copied slot starts its successor at once,
    // which moves the field on before this one has finished.
    const int next = index + 1;
    NextMGIndex = next;
    if (const int copyFrom = IsFoundMGLink(index); copyFrom >= 0) {
        AdManager* hub = AdManager::instance.get();
        std::string* target = hub ? slot(hub->MgImgList, index) : nullptr;
        // Only the name is copied: slots 0 and 2 would both hold "remote/moregames/0", and the
        // picture is stored once.
        if (target) *target = hub->MgImgList[static_cast<std::size_t>(copyFrom)];
        else Log::error("XMLLoadHandler DownloadImg error 222=no slot {}", index);
    } else {
        std::shared_ptr<engine::HttpRequest> request = engine::HttpClient::of(world()).get(url, engine::HttpBody::Image);
        engine::HttpRequest* pending = request.get();
        co_await engine::WaitUntil([pending] { return pending->done(); });
        // A picture that did not come leaves its slot empty; the others still come.
        if (!request->result().ok()) {
            Log::error("XMLLoadHandler DownloadImg error 1111={}", shown(request->result().error));
        } else {
            std::variant<engine::DecodedImage, std::string> decoded =
                engine::decodeImage(request->result().body, engine::ImageLimits::fromSettings());
            // Fetched after the wait for the same reason as in LoadMenuAd: the slot may no longer
            // exist.
            AdManager* hub = AdManager::instance.get();
            std::string* target = hub ? slot(hub->MgImgList, index) : nullptr;
            if (std::string* why = std::get_if<std::string>(&decoded)) {
                Log::error("XMLLoadHandler DownloadImg error 1111={}", shown(*why));
            } else if (!target) {
                Log::error("XMLLoadHandler DownloadImg error 1111=no slot {}", index);
            } else {
                engine::DecodedImage& image = std::get<engine::DecodedImage>(decoded);
                const std::string name = MoreGamesSpriteName(index);
                // The sprite covers the whole picture, pivot at its corner.
                engine::SpriteRegistry::add(name, {static_cast<float>(image.width), static_cast<float>(image.height)});
                // Moves the picture away, so its width and height had to be read for the sprite
                // first.
                engine::TextureStore::of(world()).add(name, std::move(image));
                *target = name;
            }
        }
    }

    // Copied, fetched and failed slots all meet here, which keeps the chain going past a bad
    // picture.
    AdManager* hub = AdManager::instance.get();
    if (!hub) co_return;
    if (next < static_cast<int>(hub->MgLinkToList.size())) {
        if (const std::string* address = slot(hub->MgImgLinkList, next)) startRoutine(DownloadImg(*address, next));
    }
    // With 3 pictures and 3 links, indexes 0 and 1 give next 1 and 2 and start a successor; index
    // 2 gives next 3, starts none and builds the panel.
    if (next >= static_cast<int>(hub->MgImgList.size())) {
        MoreGamesHandler* panel = MoreGamesHandler::instance.get();
        // IsCreatedMGList keeps a panel that already has its list from being filled a second time.
        if (!panel) Log::error("XMLLoadHandler DownloadImg error 333=no more-games panel");
        else if (!panel->IsCreatedMGList) panel->CreateMGList(static_cast<int>(hub->MgImgList.size()));
    }
}
