// The menu-ad document over real HTTP: which ads are listed, the more-games
// list, the pictures (menu ad 0 first, the rest at once; more-games one after
// another, a repeated address copied), the menu scene opening on menu ad 0,
// and where a bad document or a bad picture stops.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <vector>

#include "XMLLoadHandlerFixture.h"
#include "platform/core/Log.h"
#include "platform/device/CompanionActivity.h"
#include "platform/render/TextureStore.h"
#include "platform/ui/SpriteRegistry.h"

namespace remotetest {
namespace {

using Strings = std::vector<std::string>;

std::string market(const std::string& package) { return "market://details?id=" + package; }

// Boots without download addresses, so each test starts the menu-ad document itself. The helpers
// look at the three places where its effects show: the texture store, the server's request counts
// and the calls made to the companion activity.
class MenuAdDocumentTest : public RemoteFixture {
protected:
    void SetUp() override { boot(); }

    // A small "games" document whose image addresses are paths of the server.
    void serveGames(const std::string& body) {
        // The bodies hold only the children; the root is added here, so a body with an unfinished
        // tag makes the whole document malformed.
        std::string text = "<games>" + body + "</games>";
        // The server's address is known only at run time, so the bodies write "@/" for it:
        // "@/images/a.png" becomes server.url("/") followed by "images/a.png".
        for (std::size_t at = text.find("@/"); at != std::string::npos; at = text.find("@/", at))
            text.replace(at, 2, server.url("/"));
        server.serve("/Games.xml", text);
    }

    // Null when the store has no picture of that name.
    const engine::DecodedImage* texture(const std::string& name) { return engine::TextureStore::of(world).find(name); }
    int imageRequests(const std::string& file) { return server.requestCount("/images/" + file); }
    // Calls are counted by method name alone, whatever their arguments; each comparison adds 0 or
    // 1.
    int companionCalls(const std::string& method) {
        int n = 0;
        for (const engine::CompanionCall& c : world.service<engine::CompanionActivity>().calls()) n += c.method == method;
        return n;
    }
};

TEST_F(MenuAdDocumentTest, TheSampleListsItsAdsAndFetchesEveryPicture) {
    engine::LogCapture log;
    loadMenuAd();
    const AdManager& a = hub();
    // The game's own entry first; of the landscape set the ad for this game
    // and the one repeating a target are left out.
    EXPECT_EQ(a.MenuAdImgLink, (Strings{address("images/menuad-desert.png"), address("images/menuad-harbour.jpg"),
                                        address("images/menuad-convoy.png")}));
    // The two lists run in parallel: position i here is the target of the picture at position i
    // above.
    EXPECT_EQ(a.MenuAdLinkTo, (Strings{market("com.farwatch.desertstrike"), market("com.farwatch.harbourhunt"),
                                       market("com.farwatch.convoyrun")}));
    EXPECT_TRUE(log.contains("----------found same identifier"));
    EXPECT_EQ(a.MgLink, address("pages/moregames.html"));
    EXPECT_EQ(a.ExitLink, address("pages/exit.html"));
    // The exit and more-games pages are each loaded ahead exactly once.
    EXPECT_EQ(companionCalls("LoadDummyExitView"), 1);
    EXPECT_EQ(companionCalls("LoadDummyMoreGamesView"), 1);

    // Menu ads: every slot holds its decoded picture; the page shows the first.
    ASSERT_EQ(a.MenuAdTextures.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The texture name is derived from the slot number, so a picture stored under another
        // slot's name would fail here even if it had decoded well.
        EXPECT_EQ(a.MenuAdTextures[i], XMLLoadHandler::MenuAdTextureName(i));
        const engine::DecodedImage* picture = texture(a.MenuAdTextures[i]);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->width, 320);
        EXPECT_EQ(picture->height, 180);
    }
    EXPECT_EQ(menuAdPage->MenuAdImgNew->texture, a.MenuAdTextures[0]);
    EXPECT_EQ(a.CurrentMenuAdIndex, 0);
    EXPECT_TRUE(log.contains("------------- MenuAdDownloaded Index=0:::MenuadinPages=1"));

    // More games: the fourth repeats the first's picture, fetched once and copied.
    EXPECT_EQ(a.MgLinkToList, (Strings{market("com.farwatch.citycommando"), market("com.farwatch.desertstrike"),
                                       market("com.farwatch.skyraid"), market("com.farwatch.citycommando")}));
    ASSERT_EQ(a.MgImgList.size(), 4u);
    // Two entries use this file, yet the server saw a single request.
    EXPECT_EQ(imageRequests("mg-citycommando.png"), 1);
    // The copy is the sprite's name, so both slots refer to the same registered sprite.
    EXPECT_EQ(a.MgImgList[3], a.MgImgList[0]);
    for (const std::string& sprite : a.MgImgList) {
        ASSERT_FALSE(sprite.empty());
        EXPECT_EQ(engine::SpriteRegistry::find(sprite), engine::Vector2(128, 128)) << "a sprite over the whole picture";
        EXPECT_NE(texture(sprite), nullptr);
    }
    // One past the last index, 3: the chain of downloads went through the whole list.
    EXPECT_EQ(loader().NextMGIndex, 4);
    EXPECT_TRUE(moreGames->IsCreatedMGList);
    EXPECT_EQ(moreGames->MgListCount, 4);
    // A sample from the middle: the panel's second entry shows the second sprite, so list and
    // entries line up.
    EXPECT_EQ(moreGames->MGList[1]->getComponent<engine::Image>()->sprite, a.MgImgList[1]);
}

// One small document, the orientation the hub is booted with, and what the hub must hold once the
// downloads are done.
struct GamesCase {
    const char* name;
    const char* body;  // "@/" is the server
    GameResolution resolution;
    std::function<void(const AdManager&, const MenuAdDocumentTest&)> check;
};

class MenuAdDocuments : public MenuAdDocumentTest, public ::testing::WithParamInterface<GamesCase> {
protected:
    void SetUp() override {
        // Has to come before the base SetUp, which boots: configureHub gives the orientation to
        // the hub, and a later change to this field would not reach it.
        resolution = GetParam().resolution;
        MenuAdDocumentTest::SetUp();
    }
};

// loadMenuAd waits for the pictures as well, so a check can look at the textures and not only at
// the lists.
TEST_P(MenuAdDocuments, ListsWhatTheDocumentAllows) {
    serveGames(GetParam().body);
    loadMenuAd("Games.xml");
    GetParam().check(hub(), *this);
}

// Shared pieces of the small documents.
#define COMMON R"(<common MgLink="common-mg" exitLink="common-exit" />)"
// Neighbouring string literals are joined by the compiler, so COMMON LAND1 in a case makes one
// document body out of both pieces.
#define LAND1 R"(<LandScape mimg1="@/images/menuad-harbour.jpg" linkto1="market://details?id=com.farwatch.harbourhunt" />)"

const GamesCase kGames[] = {
    {"OwnEntryPointingToItselfAddsNoAdButGivesThePages",
     R"(<com.longshot.sniper mimg="@/images/menuad-desert.png" linkto="market://details?id=com.longshot.sniper" MgLink="own-mg" exitLink="own-exit" />)" COMMON LAND1,
     GameResolution::LandScape,
     [](const AdManager& a, const MenuAdDocumentTest&) {
         // The own entry links to the game itself, so its picture is not listed and only the
         // orientation's ad remains. Its two page links still win over the common ones.
         EXPECT_EQ(a.MenuAdLinkTo, (Strings{market("com.farwatch.harbourhunt")}));
         EXPECT_EQ(a.MgLink, "own-mg");
         EXPECT_EQ(a.ExitLink, "own-exit");
     }},
    {"WithoutOwnEntryCommonGivesThePages", COMMON LAND1, GameResolution::LandScape,
     [](const AdManager& a, const MenuAdDocumentTest&) {
         EXPECT_EQ(a.MenuAdLinkTo, (Strings{market("com.farwatch.harbourhunt")}));
         // The common links are what is used when the document has no element named after the
         // package.
         EXPECT_EQ(a.MgLink, "common-mg");
         EXPECT_EQ(a.ExitLink, "common-exit");
         // An assertion that ends the check here, since the next line indexes the list.
         ASSERT_EQ(a.MenuAdTextures.size(), 1u);
         EXPECT_FALSE(a.MenuAdTextures[0].empty());
     }},
    {"OrientationSkipsSelfAndRepeatedTargetsAndGaps",
     COMMON R"(<LandScape mimg1="@/images/menuad-harbour.jpg" linkto1="market://details?id=com.farwatch.harbourhunt"
                          mimg2="@/images/menuad-desert.png" linkto2="https://play.example/?id=com.longshot.sniper"
                          mimg4="@/images/menuad-convoy.png" linkto4="market://details?id=com.farwatch.harbourhunt"
                          linkto5="market://details?id=com.farwatch.noimage"
                          mimg9="@/images/menuad-convoy.png" linkto9="market://details?id=com.farwatch.convoyrun"
                          mimg10="@/images/menuad-desert.png" linkto10="market://details?id=com.farwatch.tenth" />)",
     GameResolution::LandScape,
     [](const AdManager& a, const MenuAdDocumentTest&) {
         // Slot 1 is taken. Slot 2 names this game's package, and another kind of link does not
         // hide that. Slot 3 is missing, which does not end the search; slot 4 repeats slot 1's
         // target and slot 5 has no picture. Slot 9 is taken, while slot 10 is complete and new
         // but lies beyond the last slot read.
         EXPECT_EQ(a.MenuAdLinkTo, (Strings{market("com.farwatch.harbourhunt"), market("com.farwatch.convoyrun")}));
         EXPECT_EQ(a.MenuAdTextures.size(), 2u);
     }},
    {"PortraitReadsItsOwnSet",
     COMMON LAND1 R"(<Portrait mimg1="@/images/menuad-portrait.jpg" linkto1="market://details?id=com.farwatch.tall" />)",
     GameResolution::Portrait,
     [](const AdManager& a, const MenuAdDocumentTest&) {
         // The landscape ad is in the document too and must not appear for a portrait game.
         EXPECT_EQ(a.MenuAdLinkTo, (Strings{market("com.farwatch.tall")}));
     }},
    {"TwoNeighboursLinkingToTheGameAreBothRemoved",
     COMMON LAND1 R"(<moregames mgImgLink1="@/images/mg-skyraid.png" mgLinkto1="market://details?id=com.farwatch.skyraid"
                               mgImgLink2="@/images/mg-citycommando.png" mgLinkto2="market://details?id=com.longshot.sniper"
                               mgImgLink3="@/images/mg-desertstrike.jpg" mgLinkto3="https://x.example/com.longshot.sniper"
                               mgImgLink4="@/images/mg-desertstrike.jpg" mgLinkto4="market://details?id=com.farwatch.desertstrike" />)",
     GameResolution::LandScape,
     [](const AdManager& a, const MenuAdDocumentTest&) {
         // Entries 2 and 3 both contain the package name and stand side by side. A loop that
         // removed one and then stepped on would pass over the second, because it moves into the
         // freed position.
         EXPECT_EQ(a.MgLinkToList, (Strings{market("com.farwatch.skyraid"), market("com.farwatch.desertstrike")}));
         ASSERT_EQ(a.MgImgLinkList.size(), 2u);
         // Only the end is compared, since the front holds the server's own address.
         EXPECT_TRUE(a.MgImgLinkList[0].ends_with("/images/mg-skyraid.png"));
         EXPECT_TRUE(a.MgImgLinkList[1].ends_with("/images/mg-desertstrike.jpg")) << "the same positions in both lists";
         EXPECT_EQ(a.MgImgList.size(), 2u);
         EXPECT_TRUE(MoreGamesHandler::instance->IsCreatedMGList);
     }},
    {"OnlySelfLinkingMoreGamesLeaveNothingToFetchAndTheMenuAdsStillCome",
     COMMON LAND1 R"(<moregames mgImgLink1="@/images/mg-skyraid.png" mgLinkto1="market://details?id=com.longshot.sniper" />)",
     GameResolution::LandScape,
     [](const AdManager& a, const MenuAdDocumentTest&) {
         // Once the self-link is removed the list is empty: no sprite is fetched and the panel is
         // not built, but the menu ad still gets its picture.
         EXPECT_TRUE(a.MgImgList.empty());
         EXPECT_FALSE(MoreGamesHandler::instance->IsCreatedMGList);
         ASSERT_EQ(a.MenuAdTextures.size(), 1u);
         EXPECT_FALSE(a.MenuAdTextures[0].empty());
     }},
};

INSTANTIATE_TEST_SUITE_P(Documents, MenuAdDocuments, ::testing::ValuesIn(kGames),
                         [](const auto& info) { return std::string(info.param.name); });

// Where a document stops, nothing of the later steps starts: no picture is fetched.
struct StopCase {
    const char* name;
    const char* body;
    bool pagesPreloaded;  // step 6 was reached
};

class MenuAdDocumentStops : public MenuAdDocumentTest, public ::testing::WithParamInterface<StopCase> {};

// Fetching starts only after the whole document has been read, so a fault anywhere in it leaves
// the server without a single image request.
TEST_P(MenuAdDocumentStops, FetchesNoPicture) {
    hub().MgLink = "scene-mg";
    serveGames(GetParam().body);
    engine::LogCapture log;
    loadMenuAd("Games.xml");
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "menu-ad document applied only up to the fault"));
    // The document's own request is in this list as well, so only paths under /images/ are ruled
    // out.
    for (const std::string& path : server.requested()) EXPECT_FALSE(path.starts_with("/images/")) << path;
    EXPECT_TRUE(hub().MenuAdTextures.empty());
    // Loading the pages ahead is the last step before the pictures, so the count tells how far the
    // document got.
    EXPECT_EQ(companionCalls("LoadDummyExitView"), GetParam().pagesPreloaded ? 1 : 0);
}

// The hub is booted for landscape, so a document with only a portrait set stops. An own entry
// without page links is a fault even though a common element follows it. An empty LandScape
// element is accepted, and the load stops only after the pages, when there is no menu ad to fetch.
INSTANTIATE_TEST_SUITE_P(
    Stops, MenuAdDocumentStops,
    ::testing::Values(StopCase{"NoOrientationElement", COMMON R"(<Portrait mimg1="@/images/menuad-portrait.jpg" linkto1="a" />)", false},
                      StopCase{"NoEntryAndNoCommon", LAND1, false},
                      StopCase{"MoreGamesWithoutAnImage", COMMON LAND1 R"(<moregames mgLinkto1="a" />)", false},
                      StopCase{"OwnEntryWithoutItsLinks", R"(<com.longshot.sniper mimg="x" />)" COMMON LAND1, false},
                      StopCase{"NoMenuAdAtAll", COMMON R"(<LandScape />)", true},
                      StopCase{"NotXml", "<LandScape", false}),
    [](const auto& info) { return std::string(info.param.name); });

#undef COMMON
#undef LAND1

// ---- pictures that fail ---------------------------------------------------------

struct PictureFault {
    const char* name;
    // Takes the path as an argument, so the same faults can hit menu ad 0 in one test and a
    // more-games picture in the other.
    std::function<void(testsupport::LoopbackServer&, const std::string& path)> breakIt;
};

const PictureFault kPictureFaults[] = {
    {"Status404", [](testsupport::LoopbackServer& s, const std::string& p) { s.fail(p, 404); }},
    {"Truncated", [](testsupport::LoopbackServer& s, const std::string& p) { s.truncate(p); }},
    {"NotAPicture", [](testsupport::LoopbackServer& s, const std::string& p) { s.serve(p, "<html>an ad</html>", "image/png"); }},
    {"LyingHeader",
     [](testsupport::LoopbackServer& s, const std::string& p) {
         // A PNG signature and a header that claims 4000 x 4000 pixels, with no pixels after it.
         std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x0f\xa0\0\0\x0f\xa0\x08\x06\0\0\0", 29);
         // Both strings contain null bytes, so their lengths, 29 and 4, are given; built from the
         // bare literal, a string would end at the first null.
         png += std::string("\0\0\0\0", 4);
         s.serve(p, png, "image/png");
     }},
    {"HundredMegabytes", [](testsupport::LoopbackServer& s, const std::string& p) { s.huge(p, std::uint64_t{100} << 20); }},
};

class MenuAdPictureFaults : public MenuAdDocumentTest, public ::testing::WithParamInterface<PictureFault> {};

TEST_P(MenuAdPictureFaults, MenuAdZeroFailingStopsTheRestAndOpensNoMenu) {
    // The gift and the welcome page are out of the way, so the failed picture is the one thing
    // left that keeps the menu shut.
    letPlayerIn();
    // This file belongs to the game's own entry, which is listed first and so is menu ad 0.
    GetParam().breakIt(server, "/images/menuad-desert.png");
    engine::LogCapture log;
    loadMenuAd();
    driver.advanceFrames(2);
    EXPECT_TRUE(log.contains("menuAd not loaded="));
    // The other pictures are requested only after menu ad 0 has arrived, so its failure means they
    // are not even asked for.
    EXPECT_EQ(imageRequests("menuad-harbour.jpg"), 0);
    EXPECT_EQ(imageRequests("menuad-convoy.png"), 0);
    // The document has already sized the list to its three ads; the slots stay, empty.
    ASSERT_EQ(hub().MenuAdTextures.size(), 3u);
    for (const std::string& t : hub().MenuAdTextures) EXPECT_TRUE(t.empty());
    // -1 means that no menu ad has been chosen for the page.
    EXPECT_EQ(hub().CurrentMenuAdIndex, -1);
    EXPECT_TRUE(menuAdPage->MenuAdImgNew->texture.empty());
    EXPECT_FALSE(menuLoaded()) << "boot's own timer is left to open it";
}

TEST_P(MenuAdPictureFaults, AFailedMoreGamesPictureLeavesItsSlotAndTheOthersCome) {
    // The picture of the second of the four entries, so the failure falls in the middle of the
    // chain.
    GetParam().breakIt(server, "/images/mg-desertstrike.jpg");
    engine::LogCapture log;
    loadMenuAd();
    const AdManager& a = hub();
    ASSERT_EQ(a.MgImgList.size(), 4u);
    EXPECT_FALSE(a.MgImgList[0].empty());
    EXPECT_TRUE(a.MgImgList[1].empty());
    EXPECT_FALSE(a.MgImgList[2].empty()) << "the chain went on after the failure";
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "XMLLoadHandler DownloadImg error 1111="));
    // The panel is built once the chain has ended, even with a gap in slot 1.
    EXPECT_TRUE(moreGames->IsCreatedMGList);
}

INSTANTIATE_TEST_SUITE_P(Faults, MenuAdPictureFaults, ::testing::ValuesIn(kPictureFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the menu scene on menu ad 0 ---------------------------------------------------

TEST_F(MenuAdDocumentTest, WithTheGiftTakenTheMenuOpensWhenMenuAdZeroArrives) {
    letPlayerIn();
    // Menu ad 0 is held back a moment, so the opening can be seen to wait for it.
    server.stall("/images/menuad-desert.png", 0.15);
    // loadMenuAd would settle every download and run past the moment to be observed, so the
    // routine is started by hand. The stall of 0.15 seconds stays below the fixture's read limit
    // of 0.3, so the picture comes late but does not fail.
    hub().MenuAdUrl = address("ads2018/Action.xml");
    loader().startRoutine(loader().LoadMenuAdXML());
    // Applying the document creates the slots with empty names, so a non-empty list marks the
    // point where the document is in and no picture is yet.
    ASSERT_TRUE(runUntil([&] { return !hub().MenuAdTextures.empty(); }));
    EXPECT_FALSE(menuLoaded()) << "the document alone does not open it";
    // The name is written into the slot when the picture has arrived, and this is the event that
    // opens the menu.
    ASSERT_TRUE(runUntil([&] { return !hub().MenuAdTextures[0].empty(); }));
    driver.advanceFrames(2);
    EXPECT_TRUE(menuLoaded());
    // Lets the remaining pictures finish before the fixture is taken down.
    settle();
}

TEST_F(MenuAdDocumentTest, TheWelcomePageKeepsTheMenuClosedWhenMenuAdZeroArrives) {
    engine::Prefs::setString("IsGotWelcomeGift", "true");  // the page is still up
    loadMenuAd();
    driver.advanceFrames(2);
    // The picture did arrive, so it is the open welcome page and not a failed download that keeps
    // the menu closed.
    EXPECT_FALSE(hub().MenuAdTextures.at(0).empty());
    EXPECT_FALSE(menuLoaded());
}

}  // namespace
}  // namespace remotetest
