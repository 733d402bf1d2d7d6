// Recording fakes for the saver window's tests; see fake_saver_host.h.
#include "fakes/fake_saver_host.h"

namespace vantor::saver {

std::string FakeSaverHost::Name(SaverTimer t) {
  switch (t) {
    case SaverTimer::MusicFileClock: return "music file clock";
    case SaverTimer::CdClock: return "cd clock";
    case SaverTimer::AnimationClock: return "animation clock";
    case SaverTimer::SlideshowClock: return "slideshow clock";
    case SaverTimer::WipeClock: return "wipe clock";
  }
  return "?";
}

// Every request is logged, even one that changes nothing, while the set holds only the present
// state.
void FakeSaverHost::SetTimerEnabled(SaverTimer timer, bool on) {
  calls.push_back(Name(timer) + (on ? " on" : " off"));
  if (on) enabled.insert(timer);
  else enabled.erase(timer);
}

void FakeSaverHost::CaptureDesktop(gfx::Surface& display) {
  calls.push_back("capture");
  gfx::Fill(display, desktopColour);
}

void FakeImageOrder::BuildImageOrder(std::int16_t, std::int32_t, catalogue::ImageSequence& sequence) {
  ++builds;
  if (!nextOrder.empty()) {
    // Slot 0 is a filler and the order starts at index 1: a nextOrder of {3, 1} gives {0, 3, 1}.
    sequence.assign(1, 0);
    sequence.insert(sequence.end(), nextOrder.begin(), nextOrder.end());
  }
}

// Answers for the latest Prepare without using it up, so a second Take gives the same result. With
// nothing prepared the picture comes back in its default state.
pictures::PreparedPicture FakePictureSource::Take() {
  pictures::PreparedPicture p;
  if (prepared.empty()) return p;
  const auto it = colours.find(prepared.back());
  if (it == colours.end()) {
    p.failure = pictures::LoadFailure::NoRecognisableHeader;
    return p;
  }
  p.loaded = true;
  p.base = gfx::Surface(w_, h_, it->second);
  return p;
}

}  // namespace vantor::saver
