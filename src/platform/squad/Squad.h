#pragma once
// The squad-AI package: soldiers that find, judge and fight each other in
// teams. This header gathers its components and says how they fit together.
//
// Components, and who owns what
// - SquadController, one per scene: the registry of target records filed by
//   team, the layer mask every sight line of the package is cast against,
//   and the perception scheduler. It owns no soldier; it keeps handles to
//   the records and brains that enlist with it and drops the dead ones.
// - SquadTarget, one per soldier (or per player, or anything to be hunted):
//   what others see of it — team id, allied and enemy team lists, the point
//   aimed at, alive.
// - SquadBrain, one per soldier: perception (notice distance kept squared,
//   field of view, line of sight, awareness in all directions after a hit),
//   the soldier's current target, and the behaviour state machine that acts
//   on it (idle search, patrol or wander; engaging as a berserker or from
//   cover; overrides), walking the soldier on its NavMeshAgent. See
//   SquadBehaviour.h.
// - SquadCoverFinder, one per tactical soldier: the next cover towards the
//   enemy by the advance-towards-target distances. SquadCoverPoint: the
//   covers, placed in the level (SquadCoverPoint.h says why), each checked
//   with a sight ray from the enemy before it is chosen.
// - SquadHealth, one per soldier: shields before health, shield
//   regeneration, stagger, and the death sequence. Damage() is virtual: a
//   game that keeps its own rules about kills overrides it and builds on the
//   protected steps (absorb, reactToHit, Die), so the package stays free of
//   any mission rule.
// - SquadHitBox, one per body-part collider: the damage multiplier of that
//   part, the head and neck flag, the damage entries, the push one frame
//   after the hit (so a body released by the killing shot is already loose).
// - SquadAimRotation, one per soldier: turns toward the brain's target at a
//   bounded speed; the gun holds fire until it is near enough.
// - SquadGun, one per soldier: volleys of bursts, reload, a sight line from
//   the muzzle at every burst, and the odd grenade. Shoot(), TakeBullet(),
//   TakeGrenade(), MayThrowGrenade() and OnVolley() are virtual: that is
//   where a game puts what a shot means to it and where its bullets come
//   from; by default they come from the gun's own pool.
// - SquadBullet, pooled: flies by one ray cast per frame over the stretch it
//   covers, hurts the hit box it meets, stops at cover. OnHit() is virtual.
// - SquadGrenade, pooled: an arc that lands on the aimed point, a fuse, a
//   blast hurting every soldier within its radius once, less at the rim.
//   Affects() is virtual: friendly fire is the game's rule.
// - SquadSound and SquadAnimation, one each per soldier, on its own object:
//   they hear and pose what the others did (shots fired, damage taken, the
//   death messages, the agent's speed, the cover held) without the gun, the
//   health or the brain knowing they are there.
// - SquadCaptain, one per scripted squad: its members engage as soon as it
//   does.
//
// One frame
//   the controller's every-frame pass: the positions of every live, enabled
//   target record are copied once into per-team arrays; then the brains that
//   are due look, in round-robin order, each scanning only the arrays of its
//   enemy teams (squared distances, a dot product for the view cone, no
//   allocation) and casting sight rays to its nearest candidates only;
//   hits arrive through the hit boxes at any time (shot resolution, bullets)
//   and go straight to the health, which wakes the brain. Each brain's frame
//   hook only compares the clock with its next decision: it decides a
//   couple of times a second (staggered like its looks), and a decision sets
//   a destination only when the place moved, so paths are planned seldom.
//
// Staggered perception
//   A brain looks `looksPerSecond` times a second. Its first look is offset
//   by a fraction of the interval taken from the golden ratio and its place
//   of enlistment, so any number of soldiers spread evenly over the frames
//   without touching the game's random generator. On top of that the
//   controller caps the sight rays of one frame (`perceptionRayBudget`): a
//   brain that would go past it waits for the next frame and goes first
//   there, so 200 soldiers cost a bounded handful of rays per frame.

#include "platform/squad/SquadAimRotation.h"
#include "platform/squad/SquadAnimation.h"
#include "platform/squad/SquadBrain.h"
#include "platform/squad/SquadBullet.h"
#include "platform/squad/SquadCaptain.h"
#include "platform/squad/SquadController.h"
#include "platform/squad/SquadCoverFinder.h"
#include "platform/squad/SquadCoverPoint.h"
#include "platform/squad/SquadGrenade.h"
#include "platform/squad/SquadGun.h"
#include "platform/squad/SquadHealth.h"
#include "platform/squad/SquadHitBox.h"
#include "platform/squad/SquadSound.h"
#include "platform/squad/SquadTarget.h"
