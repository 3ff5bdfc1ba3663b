/*
 * Output is split into lines, and a fresh Reader parses each line in one pass from left to right.
 * The Reader keeps a single position that only moves forward; the first character of a value
 * decides which method reads it, and that method leaves the position just past what it took. No
 * blanks are skipped between tokens, so the input has to be compact JSON. The types are dropped on
 * the way: the string "1" and the number 1 both come back as the text 1.
 */
#pragma once
// Reading back the JSON lines of vorn-monitor --json and vorn-send --json: one flat
// object per line, of strings, numbers, true, false and null, each value as its text. \udcXX gives
// back the byte XX (the monitor's escape for bytes that are not UTF-8). Anything else
// throws, so that output the scripts could not read fails the test.

#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::test {

namespace json_detail {

// The caller passes at most four hex digits, so three bytes are enough, and it deals with
// surrogates beforehand. For example, 0x410 gives D0 90 and 0x2026 gives E2 80 A6.
inline std::string Utf8(unsigned code) {
    std::string out;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

// Holds only a view, so the line must outlive the Reader. One Reader reads one object, as the
// position is never set back.
class Reader {
public:
    explicit Reader(std::string_view line) : s_(line) {}

    std::map<std::string, std::string> Object() {
        std::map<std::string, std::string> object;
        Expect('{');
        while (Peek() != '}') {
            // A comma is due before every pair but the first. After it String() demands a quote,
            // so a trailing comma before the closing brace throws.
            if (!object.empty()) Expect(',');
            std::string key = String();
            Expect(':');
            // A nested object or an array falls through to Word(), which throws. A repeated key
            // keeps its last value.
            object[key] = Peek() == '"'                                       ? String()
                          : Peek() == '-' || (Peek() >= '0' && Peek() <= '9') ? Number()
                                                                              : Word();
        }
        Expect('}');
        if (at_ != s_.size()) Fail("text after the object");
        return object;
    }

private:
    // The '\0' at the end matches no expected character and no digit, so a line cut short ends in
    // Fail().
    char Peek() const { return at_ < s_.size() ? s_[at_] : '\0'; }
    void Expect(char c) {
        if (Peek() != c) Fail(std::string("expected ") + c);
        ++at_;
    }
    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error("bad JSON at " + std::to_string(at_) + " (" + what + "): " + std::string(s_));
    }

    // Returns the slice as written, so 7.50 stays "7.50" and nothing is rounded. An exponent is
    // not taken: in 1e5 the reading stops at the e, and Object() then fails for want of a comma or
    // brace.
    std::string Number() {
        const std::size_t begin = at_;
        if (Peek() == '-') ++at_;
        const auto digits = [&] {
            const std::size_t first = at_;
            while (Peek() >= '0' && Peek() <= '9') ++at_;
            // Rejects a lone minus sign and a point with no digit after it.
            if (at_ == first) Fail("a digit");
        };
        digits();
        if (Peek() == '.') {
            ++at_;
            digits();
        }
        return std::string(s_.substr(begin, at_ - begin));
    }

    // true, false or null, as its text.
    std::string Word() {
        for (const std::string_view word : {"true", "false", "null"}) {
            if (s_.substr(at_, word.size()) == word) {
                at_ += word.size();
                return std::string(word);
            }
        }
        Fail("a value");
    }

    std::string String() {
        Expect('"');
        std::string out;
        for (;;) {
            if (at_ >= s_.size()) Fail("an unclosed string");
            const char c = s_[at_++];
            if (c == '"') return out;
            // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative
            // there and be refused as control characters.
            if (static_cast<unsigned char>(c) < 0x20) Fail("a raw control character");
            if (c != '\\') {
                out += c;
                continue;
            }
            const char e = s_[at_++];
            switch (e) {
                case '"':
                case '\\':
                case '/': out += e; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    const unsigned code = std::stoul(std::string(s_.substr(at_, 4)), nullptr, 16);
                    at_ += 4;
                    if (code >= 0xDC80 && code <= 0xDCFF)
                        out += static_cast<char>(code & 0xFF);
                    else if (code >= 0xD800 && code <= 0xDFFF)
                        Fail("a surrogate the monitor never writes");
                    else
                        out += Utf8(code);
                    break;
                }
                default: Fail("an unknown escape");
            }
        }
    }

    std::string_view s_;
    std::size_t at_ = 0;
};

}  // namespace json_detail

// Every line of `output` as an object; line ends may be LF or CRLF.
inline std::vector<std::map<std::string, std::string>> JsonRecords(const std::string& output) {
    std::vector<std::map<std::string, std::string>> records;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        // std::getline removes only the LF, and a CR left behind would count as text after the
        // object.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // An empty line throws too, since it has no opening brace; empty output gives no records.
        records.push_back(json_detail::Reader(line).Object());
    }
    return records;
}

}  // namespace vorn::test
