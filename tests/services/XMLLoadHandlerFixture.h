#pragma once
// The boot hub of ServicesFixture with the remote configuration's pieces
// added (the loader, the menu-ad page, the more-games panel, the web-view
// bridge), against a real HTTP server on loopback that serves the sample
// documents and pictures of content/remote, with their addresses turned to
// its own.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "platform/device/HttpClient.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "services/MenuAdPageHandler.h"
#include "services/MoreGamesHandler.h"
#include "services/WebViewController.h"
#include "services/XMLLoadHandler.h"
#include "services/ServicesFixture.h"
#include "support/LoopbackServer.h"

namespace remotetest {

inline const std::filesystem::path kSamples = std::filesystem::path(LONGSHOT_SOURCE_DIR) / "content/remote";
// Where the samples say they are served (the README's try-out).
inline constexpr const char* kSampleBase = "http://127.0.0.1:8080/";
inline constexpr const char* kPackage = "com.longshot.sniper";

class RemoteFixture : public servicestest::ServicesFixture {
protected:
    testsupport::LoopbackServer server{kSamples};
    MenuAdPageHandler* menuAdPage = nullptr;
    MoreGamesHandler* moreGames = nullptr;

    // Whether boot itself starts the downloads (it does when the addresses
    // are set): most tests start them by hand, at the moment they choose.
    bool addressesAtBoot = false;
    GameResolution resolution = GameResolution::LandScape;
    GameCategory category = GameCategory::Action;

    RemoteFixture() {
        knob("game.package_id", kPackage);
        knob("remote.server", "");
        engine::HttpLimits limits;
        limits.connectTimeout = 1;
        limits.readTimeout = 0.3;
        limits.maxDocumentBytes = 1u << 20;
        limits.maxImageBytes = 2u << 20;
        engine::HttpClient::of(world).setLimits(limits);
        // The sample documents, with the server's own address in them.
        server.serve("/AllCommon.xml", sample("AllCommon.xml"));
        for (const auto& file : std::filesystem::directory_iterator(kSamples / "ads2018"))
            server.serve("/ads2018/" + file.path().filename().string(), sample("ads2018/" + file.path().filename().string()));
        configureHub = [this](AdManager& a) {
            a.Game_Category = category;
            a.Game_Resolution = resolution;
            a.RotationAdsList = {2, 4, 3};
            a.RotationVideoAdsList = {2, 3, 4};
            if (addressesAtBoot) a.AllCommonUrl = server.url("/AllCommon.xml");
            engine::World& w = a.world();
            engine::GameObject& hubObject = a.gameObject();

            engine::GameObject& page = w.createObject("MenuAdPage", &hubObject);
            menuAdPage = page.addComponent<MenuAdPageHandler>();
            menuAdPage->MenuAdImgNew = w.createObject("MenuAdImgNew", &page).addComponent<engine::RawImage>();

            engine::GameObject& panel = w.createObject("MoreGames", &hubObject);
            moreGames = panel.addComponent<MoreGamesHandler>();
            for (int i = 0; i < 4; ++i) {
                engine::GameObject& entry = w.createObject("Game" + std::to_string(i + 1), &panel);
                entry.addComponent<engine::Image>();
                moreGames->MGList.emplace_back(&entry);
            }
            w.createObject("WebViewController", &hubObject).addComponent<WebViewController>();
            hubObject.addComponent<XMLLoadHandler>();
        };
    }

    XMLLoadHandler& loader() { return *XMLLoadHandler::Instance; }

    // A sample file as the loopback server must serve it.
    std::string sample(const std::string& path) const {
        std::ifstream in(kSamples / path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::string s = text.str();
        EXPECT_FALSE(s.empty()) << "no sample " << path;
        for (std::size_t at = s.find(kSampleBase); at != std::string::npos; at = s.find(kSampleBase, at))
            s.replace(at, std::string(kSampleBase).size(), server.url("/"));
        return s;
    }
    std::string address(const std::string& path) const { return server.url("/" + path); }

    // Runs frames, as the game would, until `done` holds. The wall-clock
    // guard only keeps a broken client from hanging the suite.
    bool runUntil(const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            driver.advanceFrames(1);
            std::this_thread::yield();
        }
        return done();
    }
    // Until no download is under way, a few frames in a row (a finished
    // picture starts the next one in the frame it arrives).
    void settle() {
        int quiet = 0;
        EXPECT_TRUE(runUntil([&] {
            quiet = engine::HttpClient::of(world).pending() == 0 ? quiet + 1 : 0;
            return quiet >= 3;
        })) << "downloads still running";
    }

    // Fetches and applies the common document at `path` now.
    void loadCommon(const std::string& path = "AllCommon.xml") {
        hub().AllCommonUrl = address(path);
        loader().startRoutine(loader().LoadAllCommonXML());
        settle();
    }
    void loadMenuAd(const std::string& path = "ads2018/Action.xml") {
        hub().MenuAdUrl = address(path);
        loader().startRoutine(loader().LoadMenuAdXML());
        settle();
    }

    // The player has been let in (gift accepted, welcome page closed) without
    // boot's own timer to the menu running: whoever opens the menu now is
    // the loader.
    void letPlayerIn() {
        engine::Prefs::setString("IsGotWelcomeGift", "true");
        if (WelcomePageHandler::instance) WelcomePageHandler::instance->gameObject().setActive(false);
    }
};

}  // namespace remotetest
