#pragma once
// The rapid-fire rifle of the assault missions. It shares the long-range
// rifle's fields, aiming, casings and resolver hand-over, but paces its shots
// and reload through the integer "AnimCount" of the animator on its object
// (0 ready, 1 shot, 2 reload, 3 magazine in) rather than through played clips.

#include "player/genericShooter.h"

class GenericShooter_Assault : public genericShooter {
    ENGINE_COMPONENT(GenericShooter_Assault, genericShooter)
public:
    // The assault rifle created last; pick-ups add ammunition through it.
    static engine::Ref<GenericShooter_Assault> myScript;
    // That rifle while it is the gun in hand (its object out), else null.
    static GenericShooter_Assault* inHand();

    // The fire control bound to CheckFire holds the trigger down.
    bool Is_Fire = false;
    // That control's pace: cleared by a shot, set again by OnShoot.
    bool Is_ReadyShoot = true;

    static constexpr const char* kAnimCount = "AnimCount";
    enum AnimState { kReady = 0, kShot = 1, kReload = 2, kReloadClip = 3 };

    void onCreate() override;
    void onFirstRun() override;
    void onFrame() override;

    // ---- operations ---------------------------------------------------------------
    void onstart();
    void fire();
    void reload();
    void OnShoot();
    void CheckFire(bool Is_FireInput);
    void doNormal();
    void AnimExit();
    void ReloadClip();
    void MakeReady();
    engine::Routine CamSwitching(bool Is_CamState);

    // "AnimCount" now; ready when the object has no animator.
    int animCount() const;

protected:
    engine::Routine camSwitch(bool Is_CamState) override;

private:
    void setAnimCount(int state);
};
