/*
 * Collects the bytes written to a stream and hands them to a TextDevice when the stream is
 * flushed. Writing only appends to the pending bytes; sync passes them on, and the destructor
 * calls it a last time. A file or pipe is given the bytes as they are, while a console gets them
 * decoded to UTF-16, except a cut sequence at the end, which stays pending for the next flush.
 */
#include "ConsoleText.h"

#include "Utf8.h"

namespace vorn::tools {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// The bytes at the end of `s` that begin a UTF-8 sequence not yet complete.
std::size_t CutSequenceLength(std::string_view s) {
    for (std::size_t back = 1; back <= 3 && back <= s.size(); ++back) {
        const auto c = static_cast<unsigned char>(s[s.size() - back]);
        if ((c & 0xC0) == 0x80) continue;  // a continuation byte: look further back
        // For E2 82, the start of a three-byte sequence, the lead byte is found at back = 2 and
        // needs 3, so 2 bytes are held back; once the third has come the answer is 0.
        const std::size_t needed = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        return needed > back ? back : 0;
    }
    return 0;
}

std::u16string Utf16From(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        const std::size_t length = Utf8SequenceLength(utf8);
        if (length == 0) {
            out += kReplacement;
            // One byte only, so that a good sequence right after a bad byte is still read.
            utf8.remove_prefix(1);
            continue;
        }
        ForEachUtf16Unit(Utf8CodePoint(utf8, length), [&out](char32_t unit) { out += static_cast<char16_t>(unit); });
        utf8.remove_prefix(length);
    }
    return out;
}

}  // namespace

TextDeviceBuffer::TextDeviceBuffer(std::unique_ptr<TextDevice> device) : device_(std::move(device)) {}

TextDeviceBuffer::~TextDeviceBuffer() {
    sync();
    // What is left is a cut sequence that will never end.
    if (!pending_.empty() && device_->IsConsole()) device_->WriteCharacters(std::u16string(1, kReplacement));
}

TextDeviceBuffer::int_type TextDeviceBuffer::overflow(int_type c) {
    if (!traits_type::eq_int_type(c, traits_type::eof())) pending_ += traits_type::to_char_type(c);
    return traits_type::not_eof(c);
}

std::streamsize TextDeviceBuffer::xsputn(const char* s, std::streamsize n) {
    pending_.append(s, static_cast<std::size_t>(n));
    return n;
}

int TextDeviceBuffer::sync() {
    if (pending_.empty()) return 0;
    if (!device_->IsConsole()) {
        const bool written = device_->WriteBytes(pending_);
        pending_.clear();
        return written ? 0 : -1;
    }
    const std::size_t whole = pending_.size() - CutSequenceLength(pending_);
    const bool written = device_->WriteCharacters(Utf16From(std::string_view(pending_).substr(0, whole)));
    // Dropped even when the write failed, so the next flush does not send the same text again.
    pending_.erase(0, whole);
    return written ? 0 : -1;
}

}  // namespace vorn::tools
