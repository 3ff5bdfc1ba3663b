#pragma once
// The settings file's bytes, and the text the INI reader sees in them, as the Windows
// profile functions see it: a UTF-8 byte-order mark is no part of the text, and a file
// that begins with the UTF-16LE mark is UTF-16LE text, read here as UTF-8. Any other
// file, UTF-16 without a mark among them, is taken byte for byte.
//
// An edit is made in the file's own encoding, in place, so every byte it does not
// touch stays as it was: the mark, and in a UTF-16LE file also units that are no
// valid UTF-16 (they read as U+FFFD) and an odd last byte (which is kept at the end).

#include <string>
#include <string_view>

#include "IniText.h"

namespace vorn::ini {

class EncodedText {
public:
    EncodedText() = default;
    explicit EncodedText(std::string bytes) { Assign(std::move(bytes)); }

    void Assign(std::string bytes);
    void Clear() { Assign({}); }

    // The file as it is stored.
    const std::string& Bytes() const { return bytes_; }
    // The text the INI reader works on.
    std::string_view Text() const;

    // Applies an edit of Text(). False, changing nothing, when the edit cannot be stored
    // in the file's encoding: in a UTF-16LE file, text that is not valid UTF-8.
    bool Apply(const Edit& edit);

private:
    enum class Form { Plain, Utf8Mark, Utf16LeMark };
    Form form_ = Form::Plain;
    std::string bytes_;
    std::string decoded_;  // the UTF-16LE text as UTF-8; empty in the other forms
};

}  // namespace vorn::ini
