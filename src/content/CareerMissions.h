#pragma once
// The career missions of the level scenes: who stands where, who walks, who
// hides where, who must not be shot, what blows up and where the way out is.

namespace engine {
class GameObject;
}  // namespace engine

namespace content {

// Fills the mission object of career level `level` (1 to 20) with its layout.
// Every soldier of the mission is one kill of its target (but the agent of a
// not-to-kill mission).
void buildCareerMission(engine::GameObject& mission, int level);

// The levels fought by squad soldiers, and how many spawn points each has.
bool hasSquads(int level);
int squadCount(int level);
// The missions that end with the gunship: it is one kill of the target more.
bool hasHelicopter(int level);

}  // namespace content
