// The Win32 side of the skin engine, for now: the skin read and checked, ready for the drawing
// that is to come. The Windows program shows the system's own frame and controls meanwhile.
#pragma once

#include <memory>

#include "platform/common/skin/skin_data.h"
#include "platform/skin_engine.h"

struct TsuiSkinEngine::Peer {
  std::unique_ptr<verbolo::SkinData> skin;
};
