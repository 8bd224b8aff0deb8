#pragma once
// The remote configuration: two XML documents from the maker's server that
// re-steer the ad hub while the game runs. The common one ("GameData") sets
// the ad rotation, the delays, the pop-up levels, coins and texts and the
// Audience Network placements; the menu-ad one ("games", chosen by the
// game's category) lists the cross-promotion pictures and links and the
// more-games and exit pages. It lives on the boot hub and registers itself as
// `Instance`. Boot starts both downloads once, at the hub's first run while
// the loading overlay shows, for each address that is set.
//
// A document that is cut short or wrong never leaves the hub half-broken in
// a way the game cannot live with: what was applied before the fault stays,
// the rest keeps the values the scene gave.

#include <string>
#include <string_view>

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/device/XmlDocument.h"

class XMLLoadHandler : public engine::Component {
    ENGINE_COMPONENT(XMLLoadHandler, engine::Component)
public:
    static engine::Ref<XMLLoadHandler> Instance;

    engine::XmlNode MainNode;        // "GameData" of the common document
    engine::XmlNode MainMenuAdNode;  // "games" of the menu-ad document
    engine::XmlNode MoreGamesNode;   // its "moregames"
    // Set once the common document has been applied to its last element.
    bool IsXmlDataLoaded = false;
    int NextMGIndex = 0;  // the more-games slot to fetch next

    void onCreate() override;
    void onFirstRun() override;

    engine::Routine LoadAllCommonXML();
    engine::Routine LoadMenuAdXML();
    void ReadAllCommonXmlData();
    void ReadMenuAdXmlData();
    bool IsFoundInList(const std::string& link);
    engine::Routine LoadMenuAd(int index);
    engine::Routine DownloadImg(std::string url, int index);
    int IsFoundMGLink(int index);

    // What the two routines do once the text has arrived: parse it and
    // apply it (the menu-ad document then starts its picture downloads).
    void ApplyCommonDocument(std::string_view text);
    void ApplyMenuAdDocument(std::string_view text);

    // Where downloaded pictures are kept in the world's texture store (and,
    // for the more-games ones, the sprite registry).
    static std::string MenuAdTextureName(int index);
    static std::string MoreGamesSpriteName(int index);

private:
    engine::Routine downloadDocument(std::string url, const char* startLine,
                                     void (XMLLoadHandler::*apply)(std::string_view));
    // Applies the children of "GameData"; throws the reason it stopped.
    void applyCommon();
    // Applies "games" up to the image downloads; throws the reason it stopped.
    void applyMenuAd();

    engine::XmlDocument commonDocument_;
    engine::XmlDocument menuAdDocument_;
    bool commonStarted_ = false;
    bool menuAdStarted_ = false;
};
