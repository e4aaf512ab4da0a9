#include "frames/FrameCaptionButton.h"

IMPLEMENT_DYNAMIC(CVaroFrameCaptionButton, CVaroCaptionButton)
