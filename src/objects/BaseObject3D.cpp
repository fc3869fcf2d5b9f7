// The drawable interface every scene object implements.
#include "objects/BaseObject3D.h"

void BaseObject3D::start() { startTime = now(); }

bool BaseObject3D::isAlive() const { return lifetime > elapsedSeconds(startTime); }

Mat4 BaseObject3D::modelMatrix() const { return translate(Mat4(1.0f), position); }
