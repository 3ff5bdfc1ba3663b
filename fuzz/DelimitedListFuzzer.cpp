// The list splitter against a second, deliberately plain reading of the same rule.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "DelimitedList.h"

namespace {

// Splits the fuzz input twice, with the splitter under test and with PlainSplit, and aborts when
// the two lists differ in any item, their order or their count. PlainSplit takes one byte at a
// time through five states and collects each item as it ends. Bytes 1 to 32 count as blanks; a
// zero byte is item text.
bool Space(unsigned char c) { return c >= 1 && c <= 32; }

// Character by character: a state machine rather than the splitter's scanning loops.
std::vector<std::string> PlainSplit(const std::string& s) {
    enum { Between, Plain, Quoted, QuoteSeen, AfterItem } state = Between;
    std::vector<std::string> items;
    std::string item;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        switch (state) {
            case Between:
                if (Space(c)) break;
                if (c == '"') {
                    state = Quoted;
                    break;
                }
                if (c == ',') {
                    items.push_back("");
                    state = AfterItem;
                    // Steps back so that AfterItem reads this same comma; at index 0 the unsigned
                    // wrap is undone by the loop's ++i.
                    --i;
                    break;
                }
                item += static_cast<char>(c);
                state = Plain;
                break;
            case Plain:
                if (c == ',' || Space(c)) {
                    items.push_back(item);
                    item.clear();
                    state = AfterItem;
                    --i;
                    break;
                }
                item += static_cast<char>(c);
                break;
            case Quoted:
                if (c == '"') {
                    state = QuoteSeen;
                    break;
                }
                item += static_cast<char>(c);
                break;
            case QuoteSeen:
                if (c == '"') {
                    // A doubled quote inside quotes is one literal quote: "a""b" yields a"b.
                    item += '"';
                    state = Quoted;
                    break;
                }
                items.push_back(item);
                item.clear();
                state = AfterItem;
                --i;
                break;
            case AfterItem:
                if (Space(c)) break;
                if (c == ',') {
                    // A comma as the very last byte adds an empty item: "a," gives two items, but
                    // "a, " gives only one.
                    if (i == s.size() - 1) items.push_back("");
                    state = Between;
                    break;
                }
                // Items need no comma between them: a b gives two.
                state = Between;
                --i;
                break;
        }
    }
    // An unclosed quote still yields its item, so a lone quote gives one empty item.
    if (state == Plain || state == Quoted || state == QuoteSeen) items.push_back(item);
    return items;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (vorn::SplitDelimitedList(text) != PlainSplit(text)) std::abort();
    return 0;
}
