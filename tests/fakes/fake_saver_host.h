// Test doubles for the saver window: a host that records what it was asked, an animation and
// music that record their calls, an order builder, a picture source that answers at once (or
// only when told). The clock is fakes::FakeClock.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "pictures/picture_source.h"
#include "saver/saver_host.h"
#include "saver/show_parts.h"

namespace vantor::saver {

class FakeSaverHost : public SaverHost {
 public:
  std::vector<std::string> calls;  // in order: "slideshow clock on", "capture", "show", ...
  std::set<SaverTimer> enabled;
  std::map<SaverTimer, std::uint32_t> wakeAfterMs;  // the last wake each timer asked for
  std::vector<std::vector<gfx::Rect>> presented;
  gfx::Pixel desktopColour = 0x00102030;
  bool endedProcess = false;

  void SetTimerEnabled(SaverTimer timer, bool on) override;
  void WakeAfter(SaverTimer timer, std::uint32_t ms) override { wakeAfterMs[timer] = ms; }
  void CaptureDesktop(gfx::Surface& display) override;
  void ShowWindow() override { calls.push_back("show"); }
  void MakeTopmost() override { calls.push_back("topmost"); }
  void Present(const std::vector<gfx::Rect>& changed) override { presented.push_back(changed); }
  void ShowCursor() override { calls.push_back("show cursor"); }
  void EndProcess() override {
    calls.push_back("end");
    endedProcess = true;
  }
  bool On(SaverTimer t) const { return enabled.count(t) != 0; }
  static std::string Name(SaverTimer t);
};

class FakeShowAnimation : public ShowAnimation {
 public:
  std::vector<std::string>& log;
  int ticks = 0;
  explicit FakeShowAnimation(std::vector<std::string>& calls) : log(calls) {}
  void Load(const ScreenInfo&, const settings::Settings&) override { log.push_back("animation load"); }
  void ChooseNextEffect() override { log.push_back("choose effect"); }
  void Tick(gfx::Surface&, const gfx::Surface&, std::vector<gfx::Rect>& changed) override {
    ++ticks;
    changed.push_back({0, 0, 1, 1});
  }
};

class FakeShowMusic : public ShowMusic {
 public:
  std::vector<std::string>& log;
  bool musicFileClock = false, cdClock = false;
  bool stopCdClockAtNextTick = false;
  explicit FakeShowMusic(std::vector<std::string>& calls) : log(calls) {}
  void Start(const settings::Settings&) override { log.push_back("music start"); }
  bool MusicFileClockEnabled() const override { return musicFileClock; }
  bool CdClockEnabled() const override { return cdClock; }
  void OnMusicFileClock() override { log.push_back("mp3 loop"); }
  void OnCdClock() override {
    log.push_back("cd step");
    if (stopCdClockAtNextTick) cdClock = false;
  }
  void Stop(const settings::Settings&) override { log.push_back("music stop"); }
};

class FakeImageOrder : public ImageOrderBuilder {
 public:
  int builds = 0;
  std::vector<std::int16_t> nextOrder;  // empty: keep the order
  void BuildImageOrder(std::int16_t imageOrder, std::int32_t imageCount, catalogue::ImageSequence& sequence) override;
};

// Answers every Prepare at once (unless `holding`, or the path is one of `slow`): a path in
// `colours` composes to a surface of that colour, any other path cannot be loaded (for want of a
// recognisable header).
class FakePictureSource : public pictures::PictureSource {
 public:
  FakePictureSource(int w, int h) : w_(w), h_(h) {}
  std::map<std::string, gfx::Pixel> colours;
  std::vector<std::string> prepared;
  std::set<std::string> slow;
  bool holding = false;

  void Prepare(const std::string& path) override { prepared.push_back(path); }
  bool Ready() override { return !holding && !(!prepared.empty() && slow.count(prepared.back())); }
  pictures::PreparedPicture Take() override;

 private:
  int w_, h_;
};

}  // namespace vantor::saver
