/*
 * On waking, each component stores itself in CAM or PLAYER; a later one replaces an earlier one.
 */
#include "publisher/template_markers.h"

void Cam::Awake() {
    QVBehaviour::Awake();
    CAM = this;
}

void Player::Awake() {
    QVBehaviour::Awake();
    PLAYER = this;
}
