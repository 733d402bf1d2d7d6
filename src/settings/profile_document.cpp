// Line classes as the profile functions see them: leading blanks are ignored, "[name]" opens a
// section (up to its last "]"), ";" starts a comment, and any other non-blank line is a key,
// "name=value" or a bare name with an empty value. CR LF, LF and a lone CR all end a line.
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

enum class Kind { Other, Section, Key };

struct Line {
  std::size_t begin = 0;    // offset of the line in the file
  std::string_view text;    // without its line end
  std::size_t end = 0;      // offset after its line end
  Kind kind = Kind::Other;
  std::string_view name;    // the section's or the key's name
};

Line Classify(std::string_view bytes, std::size_t begin, std::size_t textEnd, std::size_t end) {
  Line line;
  line.begin = begin;
  line.text = bytes.substr(begin, textEnd - begin);
  line.end = end;
  const std::string_view t = line.text;
  std::size_t start = 0;
  while (start < t.size() && IsBlank(t[start])) ++start;
  if (start == t.size() || t[start] == ';') return line;
  if (t[start] == '[') {
    const std::size_t close = LastClosingBracket(t, start + 1);
    if (close != std::string_view::npos) {
      line.kind = Kind::Section;
      line.name = t.substr(start + 1, close - start - 1);
    }
    return line;
  }
  // "=" is never a trail byte in Shift_JIS, so a plain search finds the first real one.
  const std::size_t equals = t.find('=', start);
  line.kind = Kind::Key;
  line.name = Trim(t.substr(start, equals == std::string_view::npos ? t.npos : equals - start));
  return line;
}

// Calls visit(line) for each line from `from` on until it returns false.
template <typename Visit>
void ForEachLine(std::string_view bytes, std::size_t from, Visit visit) {
  const char* const data = bytes.data();
  const std::size_t size = bytes.size();
  std::size_t pos = from;
  while (pos < size) {
    std::size_t textEnd = pos;
    while (textEnd < size && data[textEnd] != '\n' && data[textEnd] != '\r') ++textEnd;
    std::size_t end = textEnd;
    if (end < size) end += data[end] == '\r' && end + 1 < size && data[end + 1] == '\n' ? 2 : 1;
    if (!visit(Classify(bytes, pos, textEnd, end))) return;
    pos = end;
  }
}

struct SectionSpan {
  bool found = false;
  std::size_t bodyBegin = 0;   // after the header line
  std::size_t bodyEnd = 0;     // start of the next section's header, or the file's end
  std::size_t insertAt = 0;    // after the last non-blank line (the header if there is none)
  bool insertAfterUnendedLine = false;  // that line is the file's last and has no line end
};

// Finds the first section named `section` and calls onKey(line) for each of its key lines until
// it returns false (the span's end and insertion point are then left where the scan stopped).
template <typename OnKey>
SectionSpan ScanSection(std::string_view bytes, std::string_view section, OnKey onKey) {
  SectionSpan span;
  ForEachLine(bytes, 0, [&](const Line& line) {
    if (line.kind == Kind::Section && SameName(line.name, section)) {
      span.found = true;
      span.bodyBegin = span.bodyEnd = span.insertAt = line.end;
      span.insertAfterUnendedLine = line.end == line.begin + line.text.size();
      return false;
    }
    return true;
  });
  if (!span.found) return span;
  span.bodyEnd = bytes.size();
  ForEachLine(bytes, span.bodyBegin, [&](const Line& line) {
    if (line.kind == Kind::Section) {
      span.bodyEnd = line.begin;
      return false;
    }
    if (!Trim(line.text).empty()) {
      span.insertAt = line.end;
      span.insertAfterUnendedLine = line.end == line.begin + line.text.size();
    }
    return line.kind != Kind::Key || onKey(line);
  });
  return span;
}

std::string ValueOf(const Line& line) {
  const std::size_t nameEnd = static_cast<std::size_t>(line.name.data() + line.name.size() - line.text.data());
  const std::size_t equals = line.text.find('=', nameEnd);
  if (equals == std::string_view::npos) return {};
  std::string_view value = line.text.substr(equals + 1);
  value = value.substr(0, value.find('\0'));
  value = Trim(value);
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return std::string(value);
}

// Finds which of a list of names a line's name is, looking only at the names of its length, each
// name matched once (later lines of the same name are not the key's).
class NameMatcher {
 public:
  template <typename Names, typename NameOf>
  NameMatcher(const Names& names, NameOf nameOf) : taken_(names.size(), false) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      const std::string_view name = nameOf(names[i]);
      names_.push_back(name);
      if (name.size() < kLengths) byLength_[name.size()].push_back(i);
    }
  }
  // The index of the not yet matched name that `name` is, or -1.
  int Match(std::string_view name) {
    if (name.size() >= kLengths) {
      for (std::size_t i = 0; i < names_.size(); ++i)
        if (!taken_[i] && SameName(name, names_[i])) return Take(i);
      return -1;
    }
    for (std::size_t i : byLength_[name.size()])
      if (!taken_[i] && SameName(name, names_[i])) return Take(i);
    return -1;
  }
  bool AllMatched() const { return matched_ == names_.size(); }

 private:
  static constexpr std::size_t kLengths = 64;
  int Take(std::size_t i) {
    taken_[i] = true;
    ++matched_;
    return static_cast<int>(i);
  }
  std::vector<std::string_view> names_;
  std::vector<std::size_t> byLength_[kLengths];
  std::vector<bool> taken_;
  std::size_t matched_ = 0;
};

}  // namespace

std::vector<std::optional<std::string>> ProfileDocument::GetAll(std::string_view section,
                                                                const std::vector<std::string>& keys) const {
  std::vector<std::optional<std::string>> values(keys.size());
  NameMatcher matcher(keys, [](const std::string& key) { return std::string_view(key); });
  ScanSection(bytes_, section, [&](const Line& line) {
    if (const int k = matcher.Match(line.name); k >= 0) values[static_cast<std::size_t>(k)] = ValueOf(line);
    return !matcher.AllMatched();
  });
  return values;
}

std::optional<std::string> ProfileDocument::Get(std::string_view section, std::string_view key) const {
  return GetAll(section, {std::string(key)})[0];
}

void ProfileDocument::SetAll(std::string_view section, const std::vector<std::pair<std::string, std::string>>& values) {
  if (values.empty()) return;
  struct Replacement {
    std::size_t begin, textEnd, value;
  };
  std::vector<Replacement> replacements;  // in file order
  std::vector<bool> placed(values.size(), false);
  NameMatcher matcher(values, [](const std::pair<std::string, std::string>& v) { return std::string_view(v.first); });
  const SectionSpan span = ScanSection(bytes_, section, [&](const Line& line) {
    if (const int v = matcher.Match(line.name); v >= 0) {
      placed[static_cast<std::size_t>(v)] = true;
      replacements.push_back({line.begin, line.begin + line.text.size(), static_cast<std::size_t>(v)});
    }
    return true;  // the insertion point lies after the section's last line
  });

  std::string added;  // the lines of keys the section does not hold yet
  if (!span.found) added.append("[").append(section).append("]\r\n");
  for (std::size_t v = 0; v < values.size(); ++v)
    if (!placed[v]) added.append(values[v].first).append("=").append(values[v].second).append("\r\n");
  const std::size_t insertAt = span.found ? span.insertAt : bytes_.size();
  const bool needsLineEnd = span.found ? span.insertAfterUnendedLine
                                       : !bytes_.empty() && bytes_.back() != '\n' && bytes_.back() != '\r';

  std::string out;
  out.reserve(bytes_.size() + added.size() + 64 * replacements.size());
  std::size_t copied = 0;
  for (const Replacement& r : replacements) {
    out.append(bytes_, copied, r.begin - copied);
    out.append(values[r.value].first).append("=").append(values[r.value].second);
    copied = r.textEnd;
  }
  out.append(bytes_, copied, insertAt - copied);
  if (!added.empty()) {
    if (needsLineEnd) out.append("\r\n");
    out.append(added);
  }
  out.append(bytes_, insertAt, std::string::npos);
  bytes_ = std::move(out);
}

}  // namespace vantor::settings
