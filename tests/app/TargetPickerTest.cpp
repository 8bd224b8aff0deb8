// Which soldier the bot goes for, by the kind of mission: the order of the
// floating numbers, the agent it must spare, the clock of a soldier it hit.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/TargetPicker.h"

using app::Candidate;
using app::MissionKind;

namespace {

// Shorthands for the table: a soldier at `angle` degrees from the view.
Candidate at(float angle) {
    // Fields not set here keep what Candidate itself gives them, so a row of the table shows just
    // what sets its soldier apart. The helpers that take an angle all start from this one.
    Candidate c;
    c.angle = angle;
    return c;
}
Candidate numbered(int n, float angle) {
    // A soldier made without this helper stands for one whose number has not been read yet, which
    // the "unread" rows depend on.
    Candidate c = at(angle);
    c.number = n;
    return c;
}
Candidate agent(Candidate c) {
    c.agent = true;
    return c;
}
// The short form for rows that need only an angle. The form taking a Candidate wraps one that is
// already built, as in agent(timed(2, 1)).
Candidate agent(float angle) { return agent(at(angle)); }
Candidate timed(int seconds, float angle) {
    Candidate c = at(angle);
    c.timer = seconds;
    return c;
}
Candidate headClear(float angle) {
    Candidate c = at(angle);
    c.headInSight = true;
    return c;
}
// `metres` from the player.
Candidate near(Candidate c, float metres) {
    // The rows use 2 to 12 metres for soldiers at close range and 50 for those far off.
    c.range = metres;
    return c;
}
Candidate helicopter(float angle) {
    Candidate c = at(angle);
    c.helicopter = true;
    return c;
}
Candidate hidden(Candidate c) {
    // Takes a finished candidate, as near and current do, so the marks can be nested:
    // hidden(current(at(1))) is the soldier being aimed at who has just gone behind cover.
    c.hidden = true;
    return c;
}
Candidate current(Candidate c) {
    c.current = true;
    return c;
}

// One call of pickTarget and its answer. For an ordered mission `kills` fixes the number wanted
// next, which is kills + 1.
struct Case {
    std::string what;
    MissionKind kind;
    int kills;
    std::vector<Candidate> soldiers;
    int expected;  // index, -1 for none
    bool mayFire;
};

}  // namespace

TEST(TargetPicker, PicksByTheKindOfMission) {
    // The expected soldier often has the larger angle, so a picker that went by the turn alone
    // would fail. After 2 kills in order, number 3 at 80 degrees is chosen over number 4 at 1
    // degree; with clocks of 8 and 3 seconds, the 3 wins although it is 50 degrees away. In the
    // two rows with mayFire false the bot turns to a soldier only to read his number and must hold
    // its fire. Where two rules meet, a row fixes which goes first: a running clock, for example,
    // comes before a soldier at close range.
    const std::vector<Case> cases = {
        {"plain: the least turn", MissionKind::Plain, 0, {at(30), at(5), at(12)}, 1, true},
        {"plain: stays on the current one", MissionKind::Plain, 0, {at(5), current(at(30))}, 1, true},
        {"plain: a hidden one waits while another shows", MissionKind::Plain, 0, {hidden(at(2)), at(40)}, 1, true},
        {"plain: all hidden, still the nearest", MissionKind::Plain, 0, {hidden(at(20)), hidden(at(3))}, 1, true},
        {"plain: the current one is left once hidden", MissionKind::Plain, 0, {hidden(current(at(1))), at(50)}, 1, true},
        {"plain: one at arm's reach before the current one, however far the turn", MissionKind::Plain, 0,
         {near(current(at(1)), 50), near(at(70), 3)}, 1, true},
        {"plain: the nearer of two close ones", MissionKind::Plain, 0, {near(at(5), 12), near(at(40), 2)}, 1, true},
        {"plain: a close one hidden just now waits", MissionKind::Plain, 0, {hidden(near(at(60), 2)), near(at(5), 50)}, 1,
         true},

        {"in order: the next number, not the nearest", MissionKind::InOrder, 0,
         {numbered(2, 1), numbered(1, 60), numbered(3, 5)}, 1, true},
        {"in order: counts on from the kills", MissionKind::InOrder, 2, {numbered(4, 1), numbered(3, 80)}, 1, true},
        {"in order: the next one even behind cover", MissionKind::InOrder, 0, {numbered(2, 1), hidden(numbered(1, 10))}, 1, true},
        {"in order: next unread, turn to read the nearest unread", MissionKind::InOrder, 0,
         {numbered(2, 1), at(40), at(15)}, 2, false},
        {"in order: every number read, none next: wait", MissionKind::InOrder, 1, {numbered(3, 1), numbered(4, 2)}, -1, true},
        {"in order: a gunship is not looked at for a number", MissionKind::InOrder, 0,
         {numbered(2, 1), helicopter(2), at(30)}, 2, false},
        {"in order: a gunship waits for the soldiers", MissionKind::InOrder, 1, {numbered(3, 1), helicopter(2)}, -1, true},
        {"plain: a gunship is a target like the soldiers", MissionKind::Plain, 0, {at(40), helicopter(3)}, 1, true},

        {"do not kill: never the agent, however near", MissionKind::DoNotKill, 0, {agent(1), at(45)}, 1, true},
        {"do not kill: the current one if it is the agent", MissionKind::DoNotKill, 0, {current(agent(1)), at(45)}, 1, true},
        {"do not kill: only the agent left: nothing", MissionKind::DoNotKill, 3, {agent(1)}, -1, true},
        {"do not kill: the agent at arm's reach is still spared", MissionKind::DoNotKill, 0,
         {agent(near(at(1), 2)), near(at(30), 50)}, 1, true},
        {"in order: a close one does not jump the order", MissionKind::InOrder, 0,
         {near(numbered(2, 1), 2), near(numbered(1, 40), 50)}, 1, true},

        {"ten seconds: the one whose clock runs, though farther", MissionKind::TenSeconds, 0,
         {headClear(1), timed(7, 50)}, 1, true},
        {"ten seconds: the shortest clock of two", MissionKind::TenSeconds, 0, {timed(8, 1), timed(3, 50)}, 1, true},
        {"ten seconds: a running clock behind cover still comes first", MissionKind::TenSeconds, 0,
         {headClear(1), hidden(timed(9, 30))}, 1, true},
        {"ten seconds: a fresh one only where its head shows", MissionKind::TenSeconds, 0, {at(1), headClear(40)}, 1, true},
        {"ten seconds: no head shows: the nearest", MissionKind::TenSeconds, 0, {at(20), at(4)}, 1, true},
        {"ten seconds: a running clock before a close one", MissionKind::TenSeconds, 0,
         {near(headClear(1), 3), near(timed(6, 40), 50)}, 1, true},
        {"ten seconds: a close one before a far head in sight", MissionKind::TenSeconds, 0,
         {near(headClear(1), 50), near(at(40), 4)}, 1, true},
        {"ten seconds: an agent's clock is no reason to shoot it", MissionKind::TenSeconds, 0, {agent(timed(2, 1)), at(3)}, 1, true},
    };
    for (const Case& c : cases) {
        // The index counts within this row's own list, so reordering the soldiers of a row changes
        // its expected value.
        const app::Pick pick = app::pickTarget(c.kind, c.kills, c.soldiers);
        // EXPECT and not ASSERT, so one wrong row does not hide the ones after it.
        EXPECT_EQ(pick.index, c.expected) << c.what;
        // Without a target there is nothing to fire at, so the `true` in the rows that expect -1
        // is only a filler and is not compared.
        if (pick.index >= 0) {
            EXPECT_EQ(pick.mayFire, c.mayFire) << c.what;
        }
    }
}
