// What makes the show on a monitor other than the primary a follower of the primary's show: its
// order is the primary's shifted by its start offset (taken afresh at the end of each of its
// cycles, so it follows the primary's new orders), and it plays no music, since the music
// plays once for the whole program. A rebuilt primary show keeps the music that is playing.
#pragma once

#include "catalogue/picture_list.h"
#include "saver/show_parts.h"

namespace vantor::saver {

// Position p of the result holds position p + offset of `lead` (counted round its first
// `imageCount` positions); entry 0 stays unused. Positions `lead` lacks hold 0.
catalogue::ImageSequence ShiftedOrder(const catalogue::ImageSequence& lead, int offset, int imageCount);

class FollowerOrder final : public ImageOrderBuilder {
 public:
  FollowerOrder(const catalogue::ImageSequence& lead, int offset) : lead_(lead), offset_(offset) {}
  void BuildImageOrder(std::int16_t imageOrder, std::int32_t imageCount, catalogue::ImageSequence& sequence) override;

 private:
  const catalogue::ImageSequence& lead_;
  int offset_;
};

class SilentMusic final : public ShowMusic {
 public:
  void Start(const settings::Settings&) override {}
  bool MusicFileClockEnabled() const override { return false; }
  bool CdClockEnabled() const override { return false; }
  void OnMusicFileClock() override {}
  void OnCdClock() override {}
  void Stop(const settings::Settings&) override {}
};

// The music already playing, handed to a rebuilt show: starting it again does nothing.
class ContinuingMusic final : public ShowMusic {
 public:
  explicit ContinuingMusic(ShowMusic& playing) : playing_(playing) {}
  void Start(const settings::Settings&) override {}
  bool MusicFileClockEnabled() const override { return playing_.MusicFileClockEnabled(); }
  bool CdClockEnabled() const override { return playing_.CdClockEnabled(); }
  void OnMusicFileClock() override { playing_.OnMusicFileClock(); }
  void OnCdClock() override { playing_.OnCdClock(); }
  void Stop(const settings::Settings& settings) override { playing_.Stop(settings); }

 private:
  ShowMusic& playing_;
};

}  // namespace vantor::saver
