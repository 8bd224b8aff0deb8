// The cross-promotion button: when it shows, which game and picture, and what
// a click opens, however often its page comes up.

#include <functional>
#include <string>
#include <vector>

#include "menus/LevelselectionPage.h"
#include "platform/core/Log.h"
#include "platform/device/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "services/Internaladvertisement.h"
#include "services/ServicesFixture.h"

namespace {

using Strings = std::vector<std::string>;

// The fixture builds the page switched off, with the advert on it and the picture and button on a
// child object. Tests fill the hub's lists and choose a game first, then call showPage, because
// the advert decides what to show when its page comes up.
class InternaladvertisementTest : public servicestest::ServicesFixture {
protected:
    engine::GameObject* page = nullptr;
    Internaladvertisement* advert = nullptr;
    engine::Image* picture = nullptr;
    engine::Button* button = nullptr;

    void SetUp() override {
        boot();
        // A page with the button on it, hidden until shown.
        page = &world.createObject("Page");
        // Switching the page off before its children are made keeps them inactive while they are
        // being wired.
        page->setActive(false);
        engine::GameObject& holder = world.createObject("Internaladvertisement", page);
        advert = holder.addComponent<Internaladvertisement>();
        engine::GameObject& image = world.createObject("Gameimage", &holder);
        picture = image.addComponent<engine::Image>();
        button = image.addComponent<engine::Button>();
        advert->Gameimage = picture;
    }

    // The more-games list as the downloads leave it.
    void listGames(Strings links, Strings sprites, int moreGamesOn = 1) {
        // The two lists run in parallel: the link and the picture at one index belong to the same
        // game.
        hub().MgLinkToList = std::move(links);
        hub().MgImgList = std::move(sprites);
        hub().IsMoreGamesOn = moreGamesOn;
    }

    void showPage() {
        page->setActive(true);
        // The frame after the switch lets the components run before a test looks at the result.
        driver.advanceFrames(1);
    }
    void hidePage() {
        page->setActive(false);
        driver.advanceFrames(1);
    }
    // This depends on the parents as well, so it is false whenever the page is hidden, whatever
    // the state of the picture's own object.
    bool buttonShown() const { return picture->gameObject().activeInHierarchy(); }
    const std::vector<std::string>& opened() { return world.service<engine::UrlOpener>().opened(); }
};

TEST_F(InternaladvertisementTest, UntilTheGamesAreListedEveryLinkIsThePromotedGame) {
    showPage();
    const std::string promoted = engine::Settings::current().getString(LevelselectionPage::kPromotedGame1);
    // Without this check, an empty setting would match empty links and the loop would prove
    // nothing.
    ASSERT_FALSE(promoted.empty());
    for (const std::string& link : advert->Gamenavigationlinks) EXPECT_EQ(link, promoted);
    EXPECT_FALSE(buttonShown()) << "the more-games list is off at creation";
}

// The index and sprite are compared only when the button is expected to show. In rows where it
// stays hidden they are placeholders.
struct ShowCase {
    const char* name;
    int moreGamesOn;
    Strings links;
    Strings sprites;
    Games wanted;
    bool shown;
    int index;
    const char* sprite;
};

class InternaladvertisementShows : public InternaladvertisementTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(InternaladvertisementShows, ShowsTheWantedGameWhenItsPictureIsThere) {
    const ShowCase& c = GetParam();
    listGames(c.links, c.sprites, c.moreGamesOn);
    advert->Advertisementgames = c.wanted;
    engine::LogCapture log;
    showPage();
    EXPECT_EQ(buttonShown(), c.shown);
    if (c.shown) {
        EXPECT_EQ(advert->Gameindexvalue, c.index);
        EXPECT_EQ(picture->sprite, c.sprite);
    }
}

// The wanted game gives a position counted from zero: Game2 is index 1 and picture "sb". Game5
// would be index 4, which a list of two does not have, so index 0 and "sa" are used. With seven
// games index 4 exists and gives "se". An empty list of links or pictures hides the button.
INSTANTIATE_TEST_SUITE_P(
    Cases, InternaladvertisementShows,
    ::testing::Values(
        ShowCase{"MoreGamesOff", 0, {"a", "b"}, {"sa", "sb"}, Games::Game1, false, 0, ""},
        ShowCase{"NoLinks", 1, {}, {"sa"}, Games::Game1, false, 0, ""},
        ShowCase{"NoPictures", 1, {"a"}, {}, Games::Game1, false, 0, ""},
        ShowCase{"TheWantedGame", 1, {"a", "b", "c"}, {"sa", "sb", "sc"}, Games::Game2, true, 1, "sb"},
        ShowCase{"BeyondTheListFallsBackToTheFirst", 1, {"a", "b"}, {"sa", "sb"}, Games::Game5, true, 0, "sa"},
        ShowCase{"PictureNotYetArrived", 1, {"a", "b"}, {"sa", ""}, Games::Game2, false, 1, ""},
        ShowCase{"MoreThanFiveGames", 1, {"a", "b", "c", "d", "e", "f", "g"}, {"sa", "sb", "sc", "sd", "se", "sf", "sg"},
                 Games::Game5, true, 4, "se"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InternaladvertisementTest, APictureNotYetArrivedSaysSo) {
    // An empty picture name marks a game whose link is known but whose picture has not been
    // downloaded.
    listGames({"a"}, {""});
    engine::LogCapture log;
    showPage();
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "------ MoreGame Image not loaded yet"));
}

TEST_F(InternaladvertisementTest, TheButtonComesBackOnceItsPictureHasArrived) {
    listGames({"market://details?id=com.farwatch.skyraid"}, {""});
    showPage();
    EXPECT_FALSE(buttonShown());
    // The page has to go down and come up again, since that is when the advert looks at the list.
    // The picture's name is filled in while the page is hidden, and the same advert object must
    // then bring its button back.
    hidePage();
    hub().MgImgList[0] = "remote/moregames/0";
    showPage();
    EXPECT_TRUE(buttonShown());
}

TEST_F(InternaladvertisementTest, AClickOpensTheGameOnceHoweverOftenThePageCameUp) {
    listGames({"market://details?id=com.farwatch.citycommando", "market://details?id=com.farwatch.skyraid"}, {"s0", "s1"});
    advert->Advertisementgames = Games::Game2;
    // With the showing after the loop, the page comes up four times. If each showing added another
    // click handler, one press would open the link four times.
    for (int i = 0; i < 3; ++i) {
        showPage();
        hidePage();
    }
    showPage();
    // Clearing the record first means that only what the press opens is compared.
    world.service<engine::UrlOpener>().clearOpened();
    button->press();
    EXPECT_EQ(opened(), (Strings{"market://details?id=com.farwatch.skyraid"}));
    // Choosing the second game must leave the first slot's link as listed.
    EXPECT_EQ(advert->Gamenavigationlinks[0], "market://details?id=com.farwatch.citycommando");
}

}  // namespace
