// The show's six scenes in play order (index 0 plays first, is built last):
// each one's builder, play time and ending. The hosts hand this table to the
// show; nothing else lists the scenes or their times.
#pragma once

#include "scenes/SceneEntry.h"

const SceneList& showScenes();
