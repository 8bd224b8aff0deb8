// Boot starts both downloads, once, when their addresses are set, and a
// machine with neither set asks the network nothing.

#include "XMLLoadHandlerFixture.h"
#include "platform/core/Log.h"

namespace remotetest {
namespace {

class XMLLoadHandlerBootTest : public RemoteFixture {};

TEST_F(XMLLoadHandlerBootTest, BootFetchesBothDocumentsOnceByCategory) {
    knob("remote.server", server.url("/"));
    // This flag and the category are set before boot(), because the fixture's configureHub reads
    // them when it sets up the hub; changed later, they would have no effect on it.
    addressesAtBoot = true;
    category = GameCategory::Other;
    boot();
    EXPECT_TRUE(hub().Loading->activeSelf() || WelcomePageHandler::instance->gameObject().activeSelf())
        << "the downloads start while boot's overlay or first page is up";
    settle();
    // Six more seconds pass after the downloads have ended, so a repeated fetch would show in the
    // counts below.
    driver.advanceSeconds(6);
    EXPECT_EQ(hub().MenuAdUrl, server.url("/ads2018/Innovative.xml"));
    EXPECT_EQ(server.requestCount("/ads2018/Innovative.xml"), 1);
    EXPECT_EQ(server.requestCount("/AllCommon.xml"), 1);
    EXPECT_TRUE(loader().IsXmlDataLoaded);
    EXPECT_EQ(hub().RotationAdsList, (std::vector<int>{3, 0, 2, 4}));
    EXPECT_FALSE(hub().MenuAdImgLink.empty());
}

TEST_F(XMLLoadHandlerBootTest, WithoutAddressesNothingIsAsked) {
    engine::LogCapture log;
    boot();
    driver.advanceSeconds(6);
    EXPECT_TRUE(hub().MenuAdUrl.empty());
    // The server's list covers requests for any path, so neither a document nor a picture was
    // asked for.
    EXPECT_TRUE(server.requested().empty());
    EXPECT_FALSE(log.contains("XML Reader Start"));
    EXPECT_EQ(engine::HttpClient::of(world).pending(), 0u);
    EXPECT_FALSE(loader().IsXmlDataLoaded);
}

}  // namespace
}  // namespace remotetest
