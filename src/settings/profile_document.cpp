// Line classes as the profile functions see them: leading blanks are ignored, "[name]" opens a
// section (up to its last "]"), ";" starts a comment, and any other non-blank line is a key,
// "name=value" or a bare name with an empty value.
#include "settings/profile_document.h"

#include "platform/shift_jis_codec.h"

namespace vantor::settings {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1A'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Character by character, so that the trail byte of a double-byte character is never folded.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size();) {
    const int len = platform::ShiftJisCharLength(static_cast<unsigned char>(a[i]));
    if (len == 1) {
      if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    } else if (a.compare(i, 2, b, i, 2) != 0) {
      return false;
    }
    i += static_cast<std::size_t>(len);
  }
  return true;
}

// The last "]" that begins a character (a trail byte may have the same value).
std::size_t LastClosingBracket(std::string_view text, std::size_t from) {
  std::size_t found = std::string_view::npos;
  for (std::size_t i = from; i < text.size();) {
    if (text[i] == ']') found = i;
    i += static_cast<std::size_t>(platform::ShiftJisCharLength(static_cast<unsigned char>(text[i])));
  }
  return found;
}

}  // namespace

ProfileDocument::Line ProfileDocument::MakeLine(std::string text, std::string end) {
  Line line{std::move(text), std::move(end)};
  const std::string_view t = line.text;
  std::size_t start = 0;
  while (start < t.size() && IsBlank(t[start])) ++start;
  if (start == t.size() || t[start] == ';') return line;
  if (t[start] == '[') {
    const std::size_t close = LastClosingBracket(t, start + 1);
    if (close != std::string_view::npos) {
      line.kind = Kind::Section;
      line.nameBegin = start + 1;
      line.nameLength = close - start - 1;
    }
    return line;
  }
  // "=" is never a trail byte in Shift_JIS, so a plain search finds the first real one.
  const std::size_t equals = t.find('=', start);
  const std::string_view name = Trim(t.substr(start, equals == std::string_view::npos ? t.npos : equals - start));
  line.kind = Kind::Key;
  line.nameBegin = start;
  line.nameLength = name.size();
  return line;
}

ProfileDocument::ProfileDocument(std::string_view bytes) {
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const std::size_t stop = bytes.find_first_of("\r\n", pos);
    if (stop == std::string_view::npos) {
      lines_.push_back(MakeLine(std::string(bytes.substr(pos)), ""));
      break;
    }
    const std::size_t endLength = bytes[stop] == '\r' && stop + 1 < bytes.size() && bytes[stop + 1] == '\n' ? 2 : 1;
    lines_.push_back(MakeLine(std::string(bytes.substr(pos, stop - pos)), std::string(bytes.substr(stop, endLength))));
    pos = stop + endLength;
  }
}

std::optional<ProfileDocument::Range> ProfileDocument::FindSection(std::string_view section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    if (line.kind != Kind::Section) continue;
    if (!SameName(std::string_view(line.text).substr(line.nameBegin, line.nameLength), section)) continue;
    std::size_t end = i + 1;
    while (end < lines_.size() && lines_[end].kind != Kind::Section) ++end;
    return Range{i, end};
  }
  return std::nullopt;
}

std::optional<std::size_t> ProfileDocument::FindKey(const Range& range, std::string_view key) const {
  for (std::size_t i = range.header + 1; i < range.end; ++i) {
    const Line& line = lines_[i];
    if (line.kind == Kind::Key && SameName(std::string_view(line.text).substr(line.nameBegin, line.nameLength), key))
      return i;
  }
  return std::nullopt;
}

std::optional<std::string> ProfileDocument::Get(std::string_view section, std::string_view key) const {
  const auto range = FindSection(section);
  if (!range) return std::nullopt;
  const auto index = FindKey(*range, key);
  if (!index) return std::nullopt;
  const Line& line = lines_[*index];
  const std::size_t equals = line.text.find('=', line.nameBegin + line.nameLength);
  if (equals == std::string::npos) return std::string();
  std::string_view value = std::string_view(line.text).substr(equals + 1);
  value = value.substr(0, value.find('\0'));
  value = Trim(value);
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return std::string(value);
}

void ProfileDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
  std::string text;
  text.reserve(key.size() + 1 + value.size());
  text.append(key).append("=").append(value);

  const auto range = FindSection(section);
  if (!range) {
    if (!lines_.empty() && lines_.back().end.empty()) lines_.back().end = "\r\n";
    std::string header = "[";
    header.append(section).append("]");
    lines_.push_back(MakeLine(std::move(header), "\r\n"));
    lines_.push_back(MakeLine(std::move(text), "\r\n"));
    return;
  }
  if (const auto index = FindKey(*range, key)) {
    lines_[*index] = MakeLine(std::move(text), lines_[*index].end);
    return;
  }
  // After the section's last non-blank line, so that blank lines before the next section stay.
  std::size_t after = range->end;
  while (after > range->header + 1 && Trim(lines_[after - 1].text).empty()) --after;
  if (lines_[after - 1].end.empty()) lines_[after - 1].end = "\r\n";
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(after), MakeLine(std::move(text), "\r\n"));
}

std::string ProfileDocument::Bytes() const {
  std::size_t size = 0;
  for (const Line& line : lines_) size += line.text.size() + line.end.size();
  std::string out;
  out.reserve(size);
  for (const Line& line : lines_) out.append(line.text).append(line.end);
  return out;
}

}  // namespace vantor::settings
