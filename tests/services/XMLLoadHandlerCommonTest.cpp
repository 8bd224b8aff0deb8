// The common document over real HTTP: what each element writes, where a bad
// document stops and what it leaves, and how faults of the server end.

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "XMLLoadHandlerFixture.h"
#include "platform/core/Log.h"

namespace remotetest {
namespace {

using Ints = std::vector<int>;

// Boots first and then overwrites hub and network fields with marker values the sample does not
// contain, so a check can tell a written field from a kept one. DailyRewardStartFromSessionCount,
// for example, is 77 if the document never reached it and 3 if it did.
class CommonDocumentTest : public RemoteFixture {
protected:
    void SetUp() override {
        boot();
        // What the scene and the build gave, to see what a document keeps.
        AllAdsHandler& networks = *AllAdsHandler::instance;
        networks.IsFBAdsOn = 0;
        networks.FBInterstitialID = "built-in-interstitial";
        networks.FBRewardedID = "built-in-rewarded";
        hub().DailyRewardStartFromSessionCount = 77;
        hub().PlayServicesStartFrom = 88;
        hub().RatingPopInLevels = {1};
        hub().LcAdDelay = 9;
        hub().ShareUrl = "scene-share";
        hub().AdIndexAtRAdsList = 2;  // somewhere the document's reset would move
    }

    // The sample with one change, served in its place.
    void serveEdited(const std::string& pattern, const std::string& replacement) {
        // regex_replace changes every match, not just the first, and reads a $ in the replacement
        // as a group reference.
        const std::string text = std::regex_replace(sample("AllCommon.xml"), std::regex(pattern), replacement);
        // Catches a pattern that no longer matches once the sample has changed; the case would
        // otherwise run against the unedited document and test nothing.
        ASSERT_NE(text, sample("AllCommon.xml")) << "the edit " << pattern << " changed nothing";
        // The edited text gets a path of its own, so /AllCommon.xml keeps serving the plain
        // sample.
        server.serve("/Edited.xml", text);
    }
};

// The sample as it stands: every element lands where it belongs.
TEST_F(CommonDocumentTest, TheSampleIsAppliedToTheEnd) {
    // The capture has to exist before the load starts, or the reader's first line would be missed.
    engine::LogCapture log;
    loadCommon();
    const AdManager& a = hub();
    const AllAdsHandler& n = *AllAdsHandler::instance;
    EXPECT_TRUE(loader().IsXmlDataLoaded);
    EXPECT_EQ(a.RatingPopInLevels, (Ints{2, 6, 12}));
    EXPECT_EQ(a.SharingPopInLevels, (Ints{4, 9, 16}));
    EXPECT_EQ(a.Watchvideoupgradelevelcomplete, (Ints{3, 7, 11, 15}));
    EXPECT_EQ(a.RateCoins, 300);
    EXPECT_EQ(a.ShareCoins, 250);
    // SetUp put 0 here, so the 1 comes from the document.
    EXPECT_EQ(n.IsFBAdsOn, 1);
    EXPECT_EQ(n.FBInterstitialID, "000000000000000_000000000000001");
    EXPECT_EQ(n.FBRewardedID, "000000000000000_000000000000002");
    EXPECT_EQ(a.RotationAdsList, (Ints{3, 0, 2, 4}));
    EXPECT_EQ(a.RotationVideoAdsList, (Ints{4, 2, 3}));
    EXPECT_EQ(a.RateDesc, "Sharp shooting! Rate Longshot and earn 300 coins.");
    EXPECT_FLOAT_EQ(a.LcAdDelay, 1.5f);
    EXPECT_FLOAT_EQ(a.LfAdDelay, 2);
    EXPECT_FLOAT_EQ(a.PreLfAdDelay, 0.5f);
    EXPECT_FLOAT_EQ(a.LsAdDelay, 1);
    EXPECT_FLOAT_EQ(a.UpgradeAdDelay, 1);
    EXPECT_EQ(a.AdDelay, 60);
    // Minus AdDelay: with a delay of 60, the last ad counts as shown 60 before time zero.
    EXPECT_FLOAT_EQ(a.LastAdShownTime, -60);
    EXPECT_EQ(a.AdStartdelay, 30);
    EXPECT_EQ(a.ShareUrl, "https://play.google.com/store/apps/details?id=com.longshot.sniper&referrer=share");
    // The sample's pages attribute has three values, 1_2_3, and they fill the first three places;
    // 4, 0 and 6 were in the hub's list before the load.
    EXPECT_EQ(a.AdInPages, (Ints{1, 2, 3, 4, 0, 6}));
    EXPECT_EQ(a.MenuAdInPages, (Ints{1, 0, 0, 0, 0}));
    EXPECT_EQ(a.AdsStartFromSession, 2);
    EXPECT_EQ(a.IsMoreGamesOn, 1);
    EXPECT_EQ(a.IsMenuAdOnlyOnce, 0);
    EXPECT_EQ(a.DailyRewardStartFromSessionCount, 3);
    EXPECT_EQ(a.PlayServicesStartFrom, 2);
    // The rotations start again on their first switched-on slots.
    EXPECT_EQ(a.AdIndexAtRAdsList, 0);
    EXPECT_EQ(a.AdIndexAtVideoRAdsList, 0);
    EXPECT_TRUE(n.IsEnableEngineInterstital);
    for (const char* line : {"------------------------XML Reader Start", "implement code", "------------------------ loaded",
                             "---------- ReadingXmlData ------------", "---- SetInitialAdIndex"})
        EXPECT_TRUE(log.contains(line)) << line;
    // The start line is written at error level, which the check without a level would not show.
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "------------------------XML Reader Start"));
    EXPECT_FALSE(log.contains("000000000000000_000000000000001")) << "placement identifiers are not logged";
    EXPECT_EQ(server.requestCount("/AllCommon.xml"), 1);
}

// One edit of the sample and what it must lead to. The name becomes the end of the test's name, so
// it has to be unique and made of letters and digits.
struct EditCase {
    const char* name;
    const char* pattern;  // a regular expression over the sample
    // An empty string deletes what the pattern matched.
    const char* replacement;
    // What the hub must hold afterwards.
    std::function<void(const AdManager&, const AllAdsHandler&, const XMLLoadHandler&)> check;
};

class CommonDocumentEdits : public CommonDocumentTest, public ::testing::WithParamInterface<EditCase> {};

// loadCommon returns only when no download is pending, so the check sees the final state, whether
// the document was applied to its end or stopped on the way.
TEST_P(CommonDocumentEdits, AppliesWhatTheDocumentAllows) {
    serveEdited(GetParam().pattern, GetParam().replacement);
    loadCommon("Edited.xml");
    GetParam().check(hub(), *AllAdsHandler::instance, loader());
}

// The cases pin down that the document is applied in a fixed order and that nothing is rolled
// back. The popup levels come first, then coins, rotations, descriptions, delays, the share
// address, the pages and the rotation reset, and after that the notification and daily reward
// elements. A fault keeps what was written before it and leaves the later fields at their SetUp or
// scene values, with IsXmlDataLoaded still false.
const EditCase kEdits[] = {
    {"WithoutFBAdsTheAudienceNetworkIsOnWithTheBuiltInPlacements", R"(\s*<FBAds [^>]*/>)", "",
     [](const AdManager& a, const AllAdsHandler& n, const XMLLoadHandler& l) {
         // The marker was 0, so a missing element actively switches the network on and does not
         // just leave the flag alone.
         EXPECT_EQ(n.IsFBAdsOn, 1);
         // The identifiers, in contrast, are kept when the element is absent.
         EXPECT_EQ(n.FBInterstitialID, "built-in-interstitial");
         EXPECT_EQ(n.FBRewardedID, "built-in-rewarded");
         EXPECT_EQ(a.RotationAdsList, (Ints{3, 0, 2, 4}));
         EXPECT_TRUE(l.IsXmlDataLoaded);
     }},
    {"AudienceNetworkOffDropsItsCodeFromBothRotations", R"(<FBAds On="1"[^>]*/>\s*<AdType [^>]*/>)",
     R"(<FBAds On="0" /><AdType RotationType="4_2_3" RotationRewardType="0_4_4_3_1" />)",
     [](const AdManager& a, const AllAdsHandler& n, const XMLLoadHandler&) {
         EXPECT_EQ(n.IsFBAdsOn, 0);
         // With the network off, code 4 is taken out wherever it stands: 4_2_3 becomes 2, 3, and
         // 0_4_4_3_1 loses both of its neighbouring 4s and becomes 0, 3, 1.
         EXPECT_EQ(a.RotationAdsList, (Ints{2, 3}));
         EXPECT_EQ(a.RotationVideoAdsList, (Ints{0, 3, 1})) << "switched-off and unknown codes stay";
         EXPECT_EQ(n.FBInterstitialID, "built-in-interstitial") << "placements are not read while off";
         EXPECT_EQ(a.AdIndexAtRAdsList, 0);
         // Slot 0 of the video list holds the switched-off code 0, so the reset passes over it and
         // lands on slot 1, which holds 3.
         EXPECT_EQ(a.AdIndexAtVideoRAdsList, 1);
     }},
    {"ThreePagesValuesKeepTheOtherThree", R"(pages="1_2_3")", R"(pages="7_8_9")",
     [](const AdManager& a, const AllAdsHandler&, const XMLLoadHandler&) {
         // Three values overwrite places 0 to 2 and do not shorten the list, which stays six long.
         EXPECT_EQ(a.AdInPages, (Ints{7, 8, 9, 4, 0, 6}));
     }},
    {"ShorterMenuAdInPagesKeepsTheRest", R"(MenuAdInPages="1_0_0_0_0")", R"(MenuAdInPages="3_4")",
     [](const AdManager& a, const AllAdsHandler&, const XMLLoadHandler&) {
         // Two values given for five places: only the first two change.
         EXPECT_EQ(a.MenuAdInPages, (Ints{3, 4, 0, 0, 0}));
     }},
    {"WithoutDialyrewardAllBeforeItStaysAndTheLoadIsNotComplete", R"(\s*<Dialyreward [^>]*/>)", "",
     [](const AdManager& a, const AllAdsHandler&, const XMLLoadHandler& l) {
         EXPECT_EQ(a.RotationAdsList, (Ints{3, 0, 2, 4}));
         EXPECT_EQ(a.AdIndexAtRAdsList, 0) << "the rotation reset after AdIn took place";
         EXPECT_FLOAT_EQ(a.LcAdDelay, 1.5f);
         EXPECT_EQ(a.RateCoins, 300);
         EXPECT_EQ(a.ShareDesc, "Show your friends your best long shot and earn 250 coins.");
         // 77 and 88 are SetUp's markers, so neither of these fields was reached.
         EXPECT_EQ(a.DailyRewardStartFromSessionCount, 77);
         EXPECT_EQ(a.PlayServicesStartFrom, 88);
         // The flag is set only after the last required element, so it stays false although nearly
         // everything before it was applied.
         EXPECT_FALSE(l.IsXmlDataLoaded);
     }},
    {"NotificationWithoutOnesignalStopsAfterTheRotationsTookEffect", R"(onesignal="[^"]*")", "",
     [](const AdManager& a, const AllAdsHandler&, const XMLLoadHandler& l) {
         EXPECT_EQ(a.RotationAdsList, (Ints{3, 0, 2, 4}));
         EXPECT_EQ(a.AdIndexAtRAdsList, 0);
         // The daily reward is read after the notification element, so it keeps its marker.
         EXPECT_EQ(a.DailyRewardStartFromSessionCount, 77);
         EXPECT_FALSE(l.IsXmlDataLoaded);
     }},
    {"ANumberThatDoesNotParseStopsMidway", R"(lcaddelay="1.5")", R"(lcaddelay="soon")",
     [](const AdManager& a, const AllAdsHandler&, const XMLLoadHandler& l) {
         EXPECT_EQ(a.RatingPopInLevels, (Ints{2, 6, 12})) << "applied before the fault";
         EXPECT_EQ(a.RotationAdsList, (Ints{3, 0, 2, 4}));
         EXPECT_EQ(a.RateDesc, "Sharp shooting! Rate Longshot and earn 300 coins.");
         EXPECT_FLOAT_EQ(a.LcAdDelay, 9) << "the faulty value and all after it keep theirs";
         EXPECT_EQ(a.ShareUrl, "scene-share");
         EXPECT_EQ(a.AdIndexAtRAdsList, 2) << "no reset before AdIn";
         EXPECT_FALSE(l.IsXmlDataLoaded);
     }},
    {"AnEmptyListIsOneEmptyPieceAndStopsWithTheOldListKept", R"(RateInLvls="[^"]*")", R"(RateInLvls="")",
     [](const AdManager& a, const AllAdsHandler&, const XMLLoadHandler& l) {
         // The 1 is SetUp's. The one empty piece is not a number, and the old list is replaced
         // only once the whole new one has parsed.
         EXPECT_EQ(a.RatingPopInLevels, (Ints{1}));
         // The sample would have given 300; the coins are read after the level lists.
         EXPECT_EQ(a.RateCoins, 0) << "nothing after it";
         EXPECT_FALSE(l.IsXmlDataLoaded);
     }},
    {"AHalfBadListKeepsTheOldList", R"(ShareInLvls="[^"]*")", R"(ShareInLvls="4_x_16")",
     [](const AdManager& a, const AllAdsHandler&, const XMLLoadHandler&) {
         // The rating levels are read before the sharing levels, so they already hold the sample's
         // values when x fails to parse.
         EXPECT_EQ(a.RatingPopInLevels, (Ints{2, 6, 12}));
         EXPECT_TRUE(a.SharingPopInLevels.empty()) << "the scene's list, not half of the new one";
     }},
    {"SevenPagesStopBeforeAnyIsWritten", R"(pages="1_2_3")", R"(pages="1_2_3_4_5_6_7")",
     [](const AdManager& a, const AllAdsHandler&, const XMLLoadHandler& l) {
         // The number of values is compared with the six places before the first write. Writing as
         // it went would have left 1, 2, 3 at the front instead of 1, 0, 0.
         EXPECT_EQ(a.AdInPages, (Ints{1, 0, 0, 4, 0, 6}));
         // The reset follows the pages, so the marker 2 survives.
         EXPECT_EQ(a.AdIndexAtRAdsList, 2);
         EXPECT_FALSE(l.IsXmlDataLoaded);
     }},
    {"SixMenuAdInPagesStop", R"(MenuAdInPages="1_0_0_0_0")", R"(MenuAdInPages="1_0_0_0_0_0")",
     [](const AdManager& a, const AllAdsHandler&, const XMLLoadHandler& l) {
         // MenuAdInPages has five places, so a sixth value stops the load after the pages have
         // been written and before the session count.
         EXPECT_EQ(a.AdInPages, (Ints{1, 2, 3, 4, 0, 6})) << "pages came before";
         EXPECT_EQ(a.AdsStartFromSession, 0);
         EXPECT_FALSE(l.IsXmlDataLoaded);
     }},
    {"AMissingRequiredElementStopsThere", R"(\s*<Desc [^>]*/>)", "",
     [](const AdManager& a, const AllAdsHandler&, const XMLLoadHandler& l) {
         // The descriptions are read between the rotations and the delays: the rotations are new,
         // while the delay keeps its 9.
         EXPECT_EQ(a.RotationAdsList, (Ints{3, 0, 2, 4}));
         EXPECT_FLOAT_EQ(a.LcAdDelay, 9);
         EXPECT_FALSE(l.IsXmlDataLoaded);
     }},
    {"OtherElementsAndAttributesAreIgnored", R"(<Coins )", R"(<Extra any="thing" /><Coins Bonus="5" )",
     [](const AdManager& a, const AllAdsHandler&, const XMLLoadHandler& l) {
         // The edit adds both an unknown element and an unknown attribute on a known one; neither
         // disturbs the coins beside them.
         EXPECT_EQ(a.RateCoins, 300);
         EXPECT_TRUE(l.IsXmlDataLoaded);
     }},
    {"AnotherRootIsNoConfiguration", R"(GameData>)", R"(GameDate>)",
     [](const AdManager& a, const AllAdsHandler&, const XMLLoadHandler& l) {
         // The pattern matches the opening and the closing tag, so the document stays well-formed
         // and only the name of its root is wrong.
         EXPECT_EQ(a.RatingPopInLevels, (Ints{1}));
         EXPECT_FALSE(l.IsXmlDataLoaded);
     }},
    {"MalformedXmlAppliesNothing", R"(</GameData>)", R"(<PopUpLvls)",
     [](const AdManager& a, const AllAdsHandler&, const XMLLoadHandler& l) {
         // Turning the closing tag into an opening one leaves the root unclosed. The whole text
         // has to parse before the first element is applied, so even the intact elements ahead of
         // the break have no effect.
         EXPECT_EQ(a.RatingPopInLevels, (Ints{1}));
         // The rotation given by the fixture's configureHub.
         EXPECT_EQ(a.RotationAdsList, (Ints{2, 4, 3}));
         EXPECT_FALSE(l.IsXmlDataLoaded);
     }},
};

INSTANTIATE_TEST_SUITE_P(Documents, CommonDocumentEdits, ::testing::ValuesIn(kEdits),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommonDocumentTest, AMalformedDocumentSaysWhyInItsErrorLine) {
    // The text breaks off inside a start tag, so the parser fails and the line that reports a
    // loaded document must not appear.
    server.serve("/Broken.xml", "<GameData><PopUpLvls RateInLvls=\"2\"");
    engine::LogCapture log;
    loadCommon("Broken.xml");
    EXPECT_TRUE(log.contains("----------------Error loading :\n"));
    EXPECT_FALSE(log.contains("------------------------ loaded"));
}

// ---- faults of the server ---------------------------------------------------------

struct FaultCase {
    const char* name;
    // Runs inside the test body, after boot, so it can set up the server's behaviour for a path
    // and return the address that meets it.
    std::function<std::string(testsupport::LoopbackServer&)> arrange;  // the address to fetch
    bool stalls = false;  // the server keeps the game waiting
};

class CommonDocumentFaults : public CommonDocumentTest, public ::testing::WithParamInterface<FaultCase> {};

// Each fault has to end the same way: an error line, no reading of data, the old lists in place,
// and within the time limit.
TEST_P(CommonDocumentFaults, NothingIsAppliedAndTheGameGoesOn) {
    engine::LogCapture log;
    hub().AllCommonUrl = GetParam().arrange(server);
    const long long framesBefore = world.frameCount();
    const auto started = std::chrono::steady_clock::now();
    // The routine is started directly because loadCommon would overwrite the arranged address with
    // one of the server's own.
    loader().startRoutine(loader().LoadAllCommonXML());
    settle();
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    EXPECT_TRUE(log.contains("---------- error DoSomething"));
    EXPECT_FALSE(log.contains("---------- ReadingXmlData ------------"));
    // SetUp's and configureHub's values, so not even the first element of a document was applied.
    EXPECT_EQ(hub().RatingPopInLevels, (Ints{1}));
    EXPECT_EQ(hub().RotationAdsList, (Ints{2, 4, 3}));
    EXPECT_FALSE(loader().IsXmlDataLoaded);
    if (GetParam().stalls) {
        // settle() itself needs three quiet frames, so more than ten shows that frames went on
        // while the request was pending and the read did not block the game.
        EXPECT_GT(world.frameCount(), framesBefore + 10) << "frames ran while the server stalled";
    }
    // The fixture allows 1 second to connect and 0.3 seconds for a read. Five seconds leaves room
    // for a slow machine and still lies well below the 30 second stall and the 20 second guard in
    // runUntil.
    EXPECT_LT(waited, 5.0) << "the client's limits bound the wait";
}

// The faults cover a connection that fails, error statuses, a server that goes silent, bodies that
// are too long or too short, and an address that is not a web link at all.
const FaultCase kFaults[] = {
    {"ServerDown", [](testsupport::LoopbackServer&) { return testsupport::LoopbackServer::downUrl("/AllCommon.xml"); }},
    {"Status500",
     [](testsupport::LoopbackServer& s) {
         s.fail("/AllCommon.xml", 500);
         return s.url("/AllCommon.xml");
     }},
    {"NotThere", [](testsupport::LoopbackServer& s) { return s.url("/nothing-here.xml"); }},
    {"Stall30Seconds",
     [](testsupport::LoopbackServer& s) {
         s.stall("/AllCommon.xml", 30);
         return s.url("/AllCommon.xml");
     },
     true},
    {"HundredMegabytes",
     [](testsupport::LoopbackServer& s) {
         // 100 << 20 is 104,857,600 bytes, a hundred times the document limit the fixture sets.
         s.huge("/AllCommon.xml", std::uint64_t{100} << 20);
         return s.url("/AllCommon.xml");
     }},
    {"HundredMegabytesChunked",
     [](testsupport::LoopbackServer& s) {
         // A chunked body announces no length in its header, so the limit has to be kept by
         // counting the bytes as they arrive.
         s.huge("/AllCommon.xml", std::uint64_t{100} << 20, true);
         return s.url("/AllCommon.xml");
     }},
    {"Truncated",
     [](testsupport::LoopbackServer& s) {
         s.truncate("/AllCommon.xml");
         return s.url("/AllCommon.xml");
     }},
    {"NotAWebLink", [](testsupport::LoopbackServer&) { return std::string("file:///etc/passwd"); }},
};

INSTANTIATE_TEST_SUITE_P(Faults, CommonDocumentFaults, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommonDocumentTest, AHugeBodyIsCutOffNearTheLimit) {
    server.huge("/AllCommon.xml", std::uint64_t{100} << 20);
    loadCommon();
    // The server counts what it has sent, and socket buffers let that run ahead of what the client
    // has read. The bound is therefore 16 MB and not the limit itself, yet far below the 100 MB on
    // offer.
    EXPECT_LT(server.hugeBytesSent(), std::uint64_t{16} << 20) << "the client stopped reading at its 1 MB limit";
}

TEST_F(CommonDocumentTest, WithoutANetworkNothingIsAskedAndNothingRetried) {
    setOnline(false);
    engine::LogCapture log;
    loadCommon();
    // The network comes back and two seconds pass, so a retry that was merely waiting for a
    // connection would reach the server and be seen.
    setOnline(true);
    driver.advanceSeconds(2);
    EXPECT_TRUE(log.contains("No Internet Connection to get XML data"));
    EXPECT_TRUE(server.requested().empty());
    EXPECT_EQ(hub().RatingPopInLevels, (Ints{1}));
}

TEST_F(CommonDocumentTest, EachRoutineFetchesItsDocumentOnce) {
    loadCommon();
    // Puts the marker back after the first load; applying the document again would turn it into 2,
    // 6, 12.
    hub().RatingPopInLevels = {1};
    loader().startRoutine(loader().LoadAllCommonXML());
    settle();
    // Still 1 after the second start: the routine ended without asking the server again.
    EXPECT_EQ(server.requestCount("/AllCommon.xml"), 1);
    EXPECT_EQ(hub().RatingPopInLevels, (Ints{1})) << "not applied a second time";
}

// ---- the menu scene, when the menu ad is switched off --------------------------------

struct MenuCase {
    const char* name;
    // Tells whether letPlayerIn() hides the page; the gift key is set either way.
    bool welcomePageClosed;
    const char* menuAdInPages;
    bool opens;
};

class CommonDocumentMenu : public CommonDocumentTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(CommonDocumentMenu, OpensTheMenuOnlyForALetInPlayerWithTheMenuAdOff) {
    // Set in all the cases, so that the accepted gift alone can be seen not to open the menu while
    // the welcome page is up.
    engine::Prefs::setString("IsGotWelcomeGift", "true");
    if (GetParam().welcomePageClosed) letPlayerIn();
    // serveEdited insists that the text changes, so a case cannot reuse the sample's own
    // 1_0_0_0_0. The case with the ad on therefore uses 1_0_0_0_1.
    serveEdited(R"(MenuAdInPages="1_0_0_0_0")", std::string("MenuAdInPages=\"") + GetParam().menuAdInPages + "\"");
    engine::LogCapture log;
    loadCommon("Edited.xml");
    // Gives a scene load requested by the loader frames in which to happen.
    driver.advanceFrames(2);
    EXPECT_EQ(menuLoaded(), GetParam().opens);
    // Compared with the expectation in both directions: the line must be there when the menu opens
    // and absent when it does not.
    EXPECT_EQ(log.contains(engine::LogLevel::Error, "xml load handler call menuscene medu ad disabled case"), GetParam().opens);
    // Boot's own timer never ran (the welcome page was up at boot), so an
    // open menu is the loader's doing.
}

// The first value of MenuAdInPages decides: with 0 and the page closed the document alone opens
// the menu, while with 1 the opening is left to the arrival of menu ad 0.
INSTANTIATE_TEST_SUITE_P(Menu, CommonDocumentMenu,
                         ::testing::Values(MenuCase{"MenuAdOffOpensAtOnce", true, "0_0_0_0_0", true},
                                           MenuCase{"WelcomePageStillUp", false, "0_0_0_0_0", false},
                                           MenuCase{"MenuAdOnWaitsForItsPicture", true, "1_0_0_0_1", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace remotetest
