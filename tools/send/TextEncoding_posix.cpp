// On Linux the record is UTF-8: a data file in another encoding is converted with iconv,
// and only when --encoding names it.

#include "TextEncoding.h"

#include <errno.h>
#include <iconv.h>

#include <bit>
#include <cstdint>
#include <cstring>

#include "UsageError.h"

namespace vorn::send {

const bool kForeignTextIsTheRecordsBytes = false;

std::string Utf8FromEncoding(std::string_view bytes, const std::string& name) {
    const iconv_t converter = iconv_open("UTF-8", name.c_str());
    if (std::bit_cast<std::intptr_t>(converter) == -1)  // iconv's "no such conversion"
        throw UsageError("--encoding: the system knows no encoding \"" + name + "\"");
    std::string utf8(bytes.size() * 4 + 16, '\0');  // no character takes more than four bytes of UTF-8
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char* out = utf8.data();
    std::size_t outLeft = utf8.size();
    const std::size_t done = iconv(converter, &in, &inLeft, &out, &outLeft);
    const int error = errno;
    iconv_close(converter);
    if (done == static_cast<std::size_t>(-1)) {
        const std::size_t at = bytes.size() - inLeft;
        throw UsageError("data file line " + std::to_string(LineOfOffset(bytes, at)) + ": no " + name + " text (" +
                         std::strerror(error) + ")");
    }
    utf8.resize(utf8.size() - outLeft);
    return utf8;
}

}  // namespace vorn::send
