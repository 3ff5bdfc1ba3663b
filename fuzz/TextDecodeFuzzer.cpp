// Any bytes, decoded two ways: the settings file's own UTF-8 and UTF-16LE code against
// the C library's iconv, step by step, with the store's rules put around it (a unit
// that is no valid UTF-16 reads as U+FFFD; an odd last byte is no part of the text;
// UTF-8 that iconv refuses, or cuts short, is not written into a UTF-16LE file).

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "EncodedText.h"

namespace {

constexpr std::string_view kUtf16LeMark = "\xFF\xFE";

// The whole of `in` converted, or nothing when iconv finds it invalid or cut short.
std::optional<std::string> Iconv(const char* from, const char* to, std::string_view in) {
    const iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) std::abort();
    std::string out(in.size() * 4 + 16, '\0');
    char* input = const_cast<char*>(in.data());
    std::size_t inputLeft = in.size();
    char* output = out.data();
    std::size_t outputLeft = out.size();
    const std::size_t result = iconv(cd, &input, &inputLeft, &output, &outputLeft);
    iconv_close(cd);
    if (result == static_cast<std::size_t>(-1)) return std::nullopt;
    out.resize(out.size() - outputLeft);
    return out;
}

std::uint16_t Unit(std::string_view b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

// UTF-16LE units to UTF-8: a surrogate pair, else one unit, each through iconv.
std::string PlainUtf16LeToUtf8(std::string_view units) {
    std::string out;
    const std::size_t end = units.size() - units.size() % 2;
    for (std::size_t at = 0; at < end;) {
        const bool pair = Unit(units, at) >= 0xD800 && Unit(units, at) <= 0xDBFF && at + 4 <= end &&
                          Unit(units, at + 2) >= 0xDC00 && Unit(units, at + 2) <= 0xDFFF;
        const std::size_t length = pair ? 4 : 2;
        const std::optional<std::string> one = Iconv("UTF-16LE", "UTF-8", units.substr(at, length));
        out += one ? *one : "\xEF\xBF\xBD";
        at += length;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using vorn::ini::EncodedText;
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    const EncodedText file(std::string(kUtf16LeMark) + bytes);
    if (file.Text() != PlainUtf16LeToUtf8(bytes)) std::abort();

    EncodedText empty{std::string(kUtf16LeMark)};
    const bool taken = empty.Apply({0, 0, bytes});
    const std::optional<std::string> units = Iconv("UTF-8", "UTF-16LE", bytes);
    if (taken != units.has_value()) std::abort();
    if (taken && empty.Bytes() != std::string(kUtf16LeMark) + *units) std::abort();
    return 0;
}
