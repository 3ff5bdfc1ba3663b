#pragma once
// Reading and editing the text of an INI file the way the Windows profile functions
// read it, while an edit leaves every other byte of the file as it was.
//
// Lines end at LF, CR or CRLF. A section header is a line whose first non-blank byte is
// '[' and which holds a ']'; its name runs to the last ']'. A line with an unclosed '['
// is an ordinary line of the section above. A key is the text before the first '=' of a
// line; a line without '=' holds no key. Names, in the file and as asked for, are
// trimmed of blanks and match ignoring ASCII case; of duplicate sections or keys the
// first one counts. Section "" is the lines above the first header. The text has no
// byte-order mark: EncodedText takes it off.

#include <optional>
#include <string>
#include <string_view>

namespace vorn::ini {

// Section and key names are the same when they differ only in ASCII case.
bool NamesMatch(std::string_view a, std::string_view b);

// The value as the profile functions give it: cut at a NUL byte, blanks and tabs
// trimmed, then one pair of matching outer double or single quotes removed.
std::optional<std::string> FindValue(std::string_view text, std::string_view section, std::string_view key);

// Replace `erase` bytes at `at` with `insert`.
struct Edit {
    std::size_t at = 0;
    std::size_t erase = 0;
    std::string insert;
    void ApplyTo(std::string& text) const { text.replace(at, erase, insert); }
};

// The edit that sets the key to `value` (which must hold no line break): updated in
// place, else added after the last key of its section (in section "" without a key:
// just above the first header), else in a new section at the end. New names are
// written trimmed. New lines take the file's own line ending, or `newFileEol` in a
// file that has none.
Edit EditForValue(std::string_view text, std::string_view section, std::string_view key, std::string_view value,
                  std::string_view newFileEol = "\n");

inline std::string SetValue(std::string_view text, std::string_view section, std::string_view key,
                            std::string_view value, std::string_view newFileEol = "\n") {
    std::string out(text);
    EditForValue(text, section, key, value, newFileEol).ApplyTo(out);
    return out;
}

}  // namespace vorn::ini
