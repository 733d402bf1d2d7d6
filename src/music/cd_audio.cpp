// CD commands and the polling step. Positions are read from the device and handed back unparsed;
// only the current track number is read, as its leading decimal digits (no digits reads as 0).
#include "music/cd_audio.h"

#include <string>
#include <string_view>

#include "music/mci_commands.h"

namespace vantor::music {
namespace {

bool ContainsErrInAnyCase(std::string_view text) {
  for (std::size_t i = 0; i + 3 <= text.size(); ++i) {
    const auto upper = [&](std::size_t k) {
      const char c = text[i + k];
      return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    };
    if (upper(0) == 'E' && upper(1) == 'R' && upper(2) == 'R') return true;
  }
  return false;
}

// Leading blanks, an optional sign and the digits after it; saturates instead of overflowing.
long long ReadLeadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    if (value < 1'000'000'000) value = value * 10 + (text[i] - '0');
  return negative ? -value : value;
}

}  // namespace

void CdAudio::CdOpen() {
  mci_.SendString("open cdaudio", 0);
  mci_.SendString("set cdaudio time format tmsf", 0);
}

void CdAudio::CdClose() {
  mci_.SendString("stop cdaudio", 0);
  mci_.SendString("close cdaudio", 0);
}

void CdAudio::CdStep(std::int16_t bgm_repeat) {
  polling_ = true;
  try {
    PollOnce(bgm_repeat);
  } catch (...) {
    polling_ = false;  // any failure inside the step ends the polling, never the show
  }
}

void CdAudio::PollOnce(std::int16_t bgm_repeat) {
  const std::string current = MciQuery(mci_, "status cdaudio current track");
  if (ContainsErrInAnyCase(current)) {
    polling_ = false;
    return;
  }
  const std::string tracks = MciQuery(mci_, "status cdaudio number of tracks");
  if (ContainsErrInAnyCase(tracks)) {
    polling_ = false;
    return;
  }
  const MciAnswer mode = mci_.SendString("status cdaudio mode", kModeTextSize);
  const bool stopped = mode.error == 0 && mode.reply.compare(0, 7, "stopped") == 0;

  if (bgm_repeat != 0) {
    if (stopped || ReadLeadingNumber(current) != bgm_repeat) {
      const std::string start = MciQuery(mci_, "status cdaudio position track " + std::to_string(bgm_repeat));
      CdPlay(mci_, "cdaudio", start, "");
    }
  } else if (stopped) {
    CdPlay(mci_, "cdaudio", "", "");
  }
}

}  // namespace vantor::music
