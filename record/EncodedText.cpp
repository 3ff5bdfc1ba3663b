#include "EncodedText.h"

#include <cstdint>

#include "Utf8.h"

namespace vorn::ini {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr char32_t kReplacement = 0xFFFD;

// One character of UTF-16LE text: its code point and how many bytes it takes there.
struct Utf16Char {
    char32_t codePoint;
    std::size_t bytes;
};

std::uint16_t UnitAt(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1])
                                                                                  << 8);
}

bool IsHighSurrogate(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// `end` is the end of the whole units; an unpaired surrogate reads as U+FFFD.
Utf16Char Utf16CharAt(std::string_view bytes, std::size_t at, std::size_t end) {
    const char32_t unit = UnitAt(bytes, at);
    if (IsHighSurrogate(unit) && at + 4 <= end) {
        const char32_t low = UnitAt(bytes, at + 2);
        if (IsLowSurrogate(low)) return {0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00), 4};
    }
    if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) return {kReplacement, 2};
    return {unit, 2};
}

std::size_t Utf8Length(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

void AppendUtf16Le(char32_t c, std::string& out) {
    const auto unit = [&out](char32_t u) {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>(u >> 8);
    };
    ForEachUtf16Unit(c, unit);
}

// Strict UTF-8 to UTF-16LE; false for anything else.
bool Utf8ToUtf16Le(std::string_view in, std::string& out) {
    out.reserve(in.size() * 2);
    while (!in.empty()) {
        const std::size_t n = Utf8SequenceLength(in);
        if (n == 0) return false;
        AppendUtf16Le(Utf8CodePoint(in, n), out);
        in.remove_prefix(n);
    }
    return true;
}

// The end of the whole UTF-16 units after the mark; an odd last byte is no part of the text.
std::size_t UnitsEnd(std::string_view bytes) { return bytes.size() - (bytes.size() - kUtf16LeMark.size()) % 2; }

}  // namespace

void EncodedText::Assign(std::string bytes) {
    bytes_ = std::move(bytes);
    decoded_.clear();
    const std::string_view b = bytes_;
    if (b.starts_with(kUtf8Mark)) {
        form_ = Form::Utf8Mark;
    } else if (b.starts_with(kUtf16LeMark)) {
        form_ = Form::Utf16LeMark;
        const std::size_t end = UnitsEnd(b);
        decoded_.reserve(end);
        for (std::size_t at = kUtf16LeMark.size(); at < end;) {
            const Utf16Char c = Utf16CharAt(b, at, end);
            AppendUtf8(c.codePoint, decoded_);
            at += c.bytes;
        }
    } else {
        form_ = Form::Plain;
    }
}

std::string_view EncodedText::Text() const {
    switch (form_) {
        case Form::Utf8Mark: return std::string_view(bytes_).substr(kUtf8Mark.size());
        case Form::Utf16LeMark: return decoded_;
        case Form::Plain: break;
    }
    return bytes_;
}

bool EncodedText::Apply(const Edit& edit) {
    switch (form_) {
        case Form::Plain: edit.ApplyTo(bytes_); return true;
        case Form::Utf8Mark: bytes_.replace(kUtf8Mark.size() + edit.at, edit.erase, edit.insert); return true;
        case Form::Utf16LeMark: break;
    }
    std::string insert;
    if (!Utf8ToUtf16Le(edit.insert, insert)) return false;
    // Where the edited stretch of the text lies in the file. An edit begins and ends
    // at whole characters, since the INI reader cuts lines only at ASCII bytes.
    const std::size_t end = UnitsEnd(bytes_);
    std::size_t at = kUtf16LeMark.size();
    std::size_t textAt = 0;
    const auto advanceTo = [&](std::size_t textTarget) {
        while (textAt < textTarget && at < end) {
            const Utf16Char c = Utf16CharAt(bytes_, at, end);
            textAt += Utf8Length(c.codePoint);
            at += c.bytes;
        }
        return textAt == textTarget;
    };
    if (!advanceTo(edit.at)) return false;
    const std::size_t eraseFrom = at;
    if (!advanceTo(edit.at + edit.erase)) return false;
    bytes_.replace(eraseFrom, at - eraseFrom, insert);
    decoded_.replace(edit.at, edit.erase, edit.insert);
    return true;
}

}  // namespace vorn::ini
