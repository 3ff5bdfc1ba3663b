// Any bytes as a settings file: a load reads every field without crashing, and what
// the store reads agrees with the file text as the INI reader sees it, mark and encoding
// taken into account.

#include <cstdint>
#include <cstdlib>

#include "EncodedText.h"
#include "FieldCatalogue.h"
#include "FuzzFile.h"
#include "IniText.h"
#include "SettingsKeys.h"
#include "SettingsStore.h"
#include "ValueEncoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorn;
    const std::string text(reinterpret_cast<const char*>(data), size);
    fuzz::WriteFuzzFile(text);
    SettingsStore store = OpenSettingsStore(fuzz::FuzzFilePath());
    const ini::EncodedText encoded(text);
    for (const FieldSpec& f : kFieldCatalogue) {
        const std::string value = store.ReadString(kMessageInfoSection, f.key, "\x01missing");
        const auto raw = ini::FindValue(encoded.Text(), kMessageInfoSection, f.key);
        if (value != (raw ? DecodeValue(*raw) : "\x01missing")) std::abort();
    }
    store.ReadString(kMultiSendSection, kInFileListKey, "");
    return 0;
}
