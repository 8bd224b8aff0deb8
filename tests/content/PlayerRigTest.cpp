/*
 * Plays the game through its drive mode: each test joins commands into one script, passes it to
 * runLongshot and compares the lines that come back. In these scripts only get and call add to the
 * output, one line each, so a result is found by its position and a new query shifts all the
 * positions after it. That is why the tests stop on a bad exit status before they read any line,
 * and the two with long scripts also on a wrong line count. The small helpers turn printed
 * vectors, angles and decal flags into values that can be compared.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "support/BootScript.h"
#include "support/Process.h"

using testsupport::outputLines;
using testsupport::runLongshot;
using testsupport::TempDir;

namespace {

// "(x, y, z)" as the driver prints a vector.
std::vector<float> vec(const std::string& text) {
    // Brackets and commas become blanks and the stream then reads numbers until one fails, so "(1,
    // 2.5, -3)" gives {1, 2.5, -3}. Text without numbers gives an empty vector, so callers check
    // the size before they index.
    std::vector<float> v;
    std::string s = text;
    for (char& ch : s)
        if (ch == '(' || ch == ')' || ch == ',') ch = ' ';
    std::istringstream in(s);
    for (float f; in >> f;) v.push_back(f);
    return v;
}

// Yaw difference in degrees, across the 0/360 seam.
float yawDelta(float from, float to) {
    // The result lies between -180 and 180, positive for a growing yaw. From 350 to 10 the plain
    // difference is -340, and one step of 360 makes it 20, the short way round.
    float d = to - from;
    while (d > 180) d -= 360;
    while (d < -180) d += 360;
    return d;
}

// The mode and the level are set before the load, so that Theme_1 comes up with career level 1
// already chosen. The closing wait gives the scene a second to settle before a test adds its own
// commands.
const std::string kStartCareerLevel1 = testsupport::kBootToMenu +
    "pref set Help 1\n"
    "set UIcontrol.isCareerMode true\n"
    "set LevelselectionPage.CurrentLevel 1\n"
    "load Theme_1\n"
    "wait 1\n";

std::string decalQueries() {
    std::string s;
    // Ten queries make ten output lines, the same ten that activeCount reads back; the two numbers
    // have to change together.
    for (int i = 0; i < 10; ++i) s += "get raycastfire._instance.Allbulletshots." + std::to_string(i) + ".active\n";
    return s;
}

int activeCount(const std::vector<std::string>& got, size_t from) {
    int n = 0;
    // Looks at no more than ten lines starting at from, and the size check keeps a short output
    // from being read past its end. Each comparison adds 1 or 0.
    for (size_t i = from; i < from + 10 && i < got.size(); ++i) n += got[i] == "true";
    return n;
}

}  // namespace

// A tester in career level 1: scope in, turn a little, lower the sights, fire
// with the HUD button, and see the magazine go down and a hole in the ground.
TEST(PlayerRig, ZoomTurnAndFireSpendsAmmoAndLeavesADecal) {
    TempDir data;
    // The order gives the positions used below: 0 to 2 guns and ammo, 3 to 6 zoom, view and the
    // two rotations, 7 to 16 the decals before the shot, 17 to 19 the fire flag and ammo, 20 to 29
    // the decals after it.
    const std::string script = std::string(kStartCareerLevel1) +
                               "get playercontroller.Obj.Allguns.0.active\n"
                               "get playercontroller.Obj.Allguns.1.active\n"
                               "get genericShooter.myScript.currentammo\n"
                               "press /HUD/Allcontrols/ScopeButton\n"
                               "wait 1\n"
                               "get UIcontrol.Enablezoom\n"
                               "get /Player/LookCamera.Camera.fieldOfView\n"
                               "get /Player/LookCamera.rotation\n"
                               "drag 640 360 660 360 0.3\n"
                               "wait 1\n"
                               "get /Player/LookCamera.rotation\n"
                               // a drag down lowers the sights onto the yard's ground
                               "drag 640 360 640 200 0.5\n"
                               "wait 1\n" +
                               decalQueries() +
                               "down /HUD/Allcontrols/FireButton\n"
                               "wait 0.2\n"
                               "up /HUD/Allcontrols/FireButton\n"
                               "get UIcontrol.Enableshoot\n"
                               "wait 0.5\n"
                               "get UIcontrol.Obj.AmmoCount.text\n"
                               "get genericShooter.myScript.currentammo\n" +
                               decalQueries();
    auto r = runLongshot({"--data-dir", data.path().string(), "drive"}, script);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    auto got = outputLines(r.out);
    ASSERT_EQ(got.size(), 30u) << r.out;

    EXPECT_EQ(got[0], "true") << "gun 0 is the chosen one";
    EXPECT_EQ(got[1], "false") << "only the chosen gun is out";
    // The starting count is read rather than written down here, so the later checks are relative
    // to it.
    const int magazine = std::stoi(got[2]);
    EXPECT_EQ(got[3], "true");
    EXPECT_LT(std::stof(got[4]), 55.0f) << "the scope narrows the view";

    auto before = vec(got[5]);
    auto after = vec(got[6]);
    ASSERT_EQ(before.size(), 3u);
    ASSERT_EQ(after.size(), 3u);
    // Element 1 is the turn about the vertical axis. A plain subtraction would fail if the drag
    // carried the view past 360.
    EXPECT_GT(yawDelta(before[1], after[1]), 0.5f) << got[5] << " -> " << got[6] << ": a drag right turns right";

    EXPECT_EQ(activeCount(got, 7), 0) << "no holes before the first shot";
    EXPECT_EQ(got[17], "false") << "releasing the button stops the fire";
    EXPECT_EQ(got[18], std::to_string(magazine - 1) + "/40") << "one shot from a full magazine of gun 0";
    EXPECT_LT(std::stoi(got[19]), magazine);
    EXPECT_GE(activeCount(got, 20), 1) << "the shot left a decal on the ground";
}

// The resume page gets its four backgrounds and the HUD its controls in every level scene.
TEST(PlayerRig, EverySceneCarriesTheRigAndTheResumeBackgrounds) {
    for (const char* scene : {"Theme_1", "Theme_2", "Theme_3"}) {
        TempDir data;
        // Each theme is entered with a career level of the same number, 1 to 3, and each pass has
        // its own data directory, so no saved setting passes from one scene to the next.
        auto r = runLongshot({"--data-dir", data.path().string(), "drive"},
                             std::string("pref set Help 1\nset UIcontrol.isCareerMode true\n"
                                         "set LevelselectionPage.CurrentLevel ") +
                                 (std::string(scene) == "Theme_1" ? "1" : std::string(scene) == "Theme_2" ? "2" : "3") +
                                 "\nload " + scene +
                                 "\n"
                                 "wait 0.5\n"
                                 "get UIcontrol.Obj.ResumeBg.count\n"
                                 "get playercontroller.Obj.Allguns.count\n"
                                 "get playercontroller.Obj.WeaponDamagevalues.count\n"
                                 "get Virtualjoystick.Obj.Bgimage\n"
                                 "get Poolmanager.Obj.Allbulletobjects.count\n"
                                 "get playercontroller.Obj.Finalset.active\n"
                                 "get playercontroller.Obj.SnowEffect.active\n");
        ASSERT_EQ(r.status, 0) << scene << "\n" << r.out << r.err;
        const bool snowy = std::string(scene) == "Theme_3";
        // The values stand in the order of the get commands, so one comparison covers both their
        // number and their content. Only the last differs by scene: the snow is on in Theme_3
        // alone.
        EXPECT_EQ(outputLines(r.out), (std::vector<std::string>{"4", "20", "20", "/HUD/Allcontrols/Joystick", "20", "false",
                                                          snowy ? "true" : "false"}))
            << scene;
    }
}

// Pooled effects hand themselves back: once a type has made its ten muzzle
// flashes, a moment later they are at rest and the next ask reuses one
// instead of coming back empty.
TEST(PlayerRig, PooledEffectsSwitchThemselvesOffAndAreReused) {
    TempDir data;
    std::string script = kStartCareerLevel1;
    for (int i = 0; i < 10; ++i) script += "call Poolmanager.Obj.GetPoolobject 12\n";
    script += "call Poolmanager.Obj.GetPoolobject 12\n"  // all ten busy: none
              "wait 1.5\n"
              "call Poolmanager.Obj.GetPoolobject 12\n"
              "get Poolmanager.Obj.Allbulletobjects.12\n";
    auto r = runLongshot({"--data-dir", data.path().string(), "drive"}, script);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    auto got = outputLines(r.out);
    // Ten asks, one more while all are busy, one after the wait and the final get make 13 lines.
    ASSERT_EQ(got.size(), 13u) << r.out;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(got[size_t(i)], "/Effect_muzzleeffect") << i;
    EXPECT_EQ(got[10], "none") << "ten flashes still burning";
    EXPECT_EQ(got[11], "/Effect_muzzleeffect") << "a rested flash comes back";
    // The wait of 1.5 seconds is the only thing between the empty answer and this one; nothing in
    // the script hands an effect back.
    EXPECT_EQ(got[12], "(Effect_muzzleeffect, 10, 10 made)");
}
