// TsuiSkinEngine::Apply: taking a form layout's settings into the skin engine, the same on every
// backend. Named apart from skin_engine_settings.h, which the engine's header includes.
#include "platform/skin_engine.h"

void TsuiSkinEngine::Apply(const verbolo::SkinEngineSettings& settings) {
  SkinFile = settings.SkinFile;
  ResSysMenuMin = settings.ResSysMenuMin;
  ResSysMenuMax = settings.ResSysMenuMax;
  ResSysMenuClose = settings.ResSysMenuClose;
  DisabledTag = settings.DisabledTag;
  DrawScrollBar = settings.DrawScrollBar;
  BuiltIn = settings.BuiltIn;
  SkinDialogs = settings.SkinDialogs;
  SkinAllForms = settings.SkinAllForms;
  active_ = settings.Active;
}
