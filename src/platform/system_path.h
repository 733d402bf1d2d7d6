// The form in which a UTF-8 path is handed to the Windows file API. Without the "\\?\" prefix the
// API refuses a path of MAX_PATH (260) UTF-16 units or more, and a folder to be created of more
// than 248; so the decision is taken on the complete text the call receives (a listing's "\*"
// pattern, a temporary name beside a file), never on the folder it was made from.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vantor::platform {

inline constexpr std::size_t kPlainPathLimit = 260;           // MAX_PATH, the closing NUL included
inline constexpr std::size_t kPlainNewFolderLimit = 260 - 12;  // room for an 8.3 name inside it

// UTF-16 code units of a UTF-8 text: what the wide API counts.
std::size_t Utf16Length(std::string_view utf8);

// `path` as it is when shorter than `limit` UTF-16 units or already in the "\\?\" form; otherwise
// the "\\?\" (or "\\?\UNC\") form, with "/" turned into "\" and repeated backslashes folded,
// since that form takes a path literally.
std::string SystemPath(std::string_view path, std::size_t limit = kPlainPathLimit);

// The pattern that lists every entry of `folder`: the folder, one backslash, "*".
std::string FolderListingPattern(std::string_view folder);

}  // namespace vantor::platform
