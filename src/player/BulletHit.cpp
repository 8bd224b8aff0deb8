/*
 * Pays a hit's Score into the shared bonus total and moves the board on. Without a UIcontrol the
 * total still grows and only the display calls are skipped.
 */
#include "player/BulletHit.h"

#include "enemies/BoxMover.h"
#include "mission/UIcontrol.h"

void BulletHit::OnBulletHit() {
    UIcontrol* ui = UIcontrol::Obj.get();
    if (ui) ui->ShowBonusCoins(Score);
    UIcontrol::TotalBonusCoins += Score;
    if (ui) ui->ShowBonusCoinsEarned();
    if (BoxMover* mover = _boxmover.get()) mover->MoveParent();
}

ENGINE_CLASS_TABLE(BulletHit, b.field("Score", &BulletHit::Score)
                                  .field("_boxmover", &BulletHit::_boxmover)
                                  .op("OnBulletHit", &BulletHit::OnBulletHit))
