// The localization table's CSV reader on arbitrary bytes: it refuses with a message or yields a
// table in which every language and a looked-up term answer without fault.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "flow/services/LocalizationTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> warnings;
    auto table = LocalizationTable::FromCsv(text, &warnings);
    if (!table) {
        if (table.error.empty()) __builtin_trap();
        return 0;
    }
    for (const std::string& language : table->languages()) {
        if (!table->HasLanguage(language)) __builtin_trap();
        for (const char* term : {"idt_RMB", "Key", ""}) (void)table->Find(term, language);
    }
    (void)table->Find("idt_RMB", "no such language");
    return 0;
}
