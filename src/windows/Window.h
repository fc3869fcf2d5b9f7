// The window's device context, for the frames' presentation.
#pragma once

#include <windows.h>

HDC windowDeviceContext();
