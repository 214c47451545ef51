/*
 * Lets the player edit music and effects settings and shows the result. A tap on a row's button
 * writes to SoundSettings, then Changed passes the settings to the sound manager and redraws both
 * rows from the store, so the window holds no values of its own. InitCtrl has to find the controls
 * before InitMsg attaches handlers to them; a control that was not found is skipped.
 */
#include "game/view/ui/SettingWindow.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/view/framework/SoundMgr.h"
#include "game/model/framework/SoundSettings.h"
#include "game/view/ui/ButtonColors.h"
#include "game/view/ui/Util.h"
#include "game/view/ui/WindowMgr.h"

namespace islet {

ISLET_REGISTER_COMPONENT(SettingWindow);

SettingWindow::Row SettingWindow::FindRow(Node* self, const char* name) {
  std::string base = std::string("Root/") + name + "/";
  Row r;
  r.toggle = Util::GetChildControl<UiButton>(self, base + "btnToggle");
  // The switch and its picture sit on the same node, so the path is looked up once per component
  // type.
  r.toggleImage = Util::GetChildControl<UiImage>(self, base + "btnToggle");
  r.state = Util::GetChildControl<UiText>(self, base + "btnToggle/Text");
  r.down = Util::GetChildControl<UiButton>(self, base + "btnDown");
  r.up = Util::GetChildControl<UiButton>(self, base + "btnUp");
  r.volume = Util::GetChildControl<UiText>(self, base + "txtVolume");
  return r;
}

void SettingWindow::InitCtrl() {
  Node* self = GetNode();
  music_ = FindRow(self, "Music");
  sound_ = FindRow(self, "Sound");
  btnClose = Util::GetChildControl<UiButton>(self, "Root/btnClose");
}

void SettingWindow::OnPreOpen() { Refresh(); }

void SettingWindow::InitMsg() {
  // Wraps a setter so that Changed runs after it and reads the new value. The owner `this` is what
  // ClearMsg uses to remove the handler.
  auto on = [this](UiButton* b, auto fn) {
    if (b) b->OnClick().Add([this, fn] {
      fn();
      Changed();
    }, this);
  };
  constexpr int step = SoundSettings::kVolumeStep;
  on(music_.toggle, [] { SoundSettings::SetMusicOn(!SoundSettings::MusicOn()); });
  // The result is not clamped here; Refresh disables the down button at 0 and the up button at
  // 100.
  on(music_.down, [] { SoundSettings::SetMusicVolume(SoundSettings::MusicVolume() - step); });
  on(music_.up, [] { SoundSettings::SetMusicVolume(SoundSettings::MusicVolume() + step); });
  on(sound_.toggle, [] { SoundSettings::SetEffectsOn(!SoundSettings::EffectsOn()); });
  on(sound_.down, [] { SoundSettings::SetEffectsVolume(SoundSettings::EffectsVolume() - step); });
  on(sound_.up, [] { SoundSettings::SetEffectsVolume(SoundSettings::EffectsVolume() + step); });
  if (btnClose) btnClose->OnClick().Add([] { WindowMgr::Instance().CloseWindow<SettingWindow>(); }, this);
}

void SettingWindow::ClearMsg() {
  // Must name every button that InitMsg attaches to, since the handlers capture `this`.
  for (UiButton* b : {music_.toggle, music_.down, music_.up, sound_.toggle, sound_.down, sound_.up, btnClose})
    if (b) b->OnClick().RemoveOwner(this);
}

void SettingWindow::Changed() {
  // Without a sound manager the change is still stored and shown.
  if (SoundMgr::HasInstance()) SoundMgr::Instance()->ApplySettings();
  Refresh();
}

void SettingWindow::Refresh() {
  auto show = [](const Row& r, bool on, int volume) {
    if (r.state) r.state->SetText(on ? ON_TEXT : OFF_TEXT);
    ButtonColors::Paint(r.toggleImage, nullptr, on ? ON_COLOR : OFF_COLOR, "");
    if (r.volume) r.volume->SetText(std::to_string(volume) + "%");
    // Both volume buttons need the row switched on: on at 0% only up works, on at 100% only down,
    // and off at 50% neither.
    if (r.down) r.down->SetInteractable(on && volume > 0);
    if (r.up) r.up->SetInteractable(on && volume < 100);
  };
  show(music_, SoundSettings::MusicOn(), SoundSettings::MusicVolume());
  show(sound_, SoundSettings::EffectsOn(), SoundSettings::EffectsVolume());
}

}  // namespace islet
