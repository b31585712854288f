/*
 * Passes the inherited frame and the finger to FingerAnimation::Invite together.
 */
#include "table/TableSpreadController.h"

#include "ui/FingerAnimation.h"

void TableSpreadController::SetActiveFrame(bool enb) { FingerAnimation::Invite(_active, _fingerAnimation, enb); }
