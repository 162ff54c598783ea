// JSON of reflected records: the text read into a record with a field of every kind, references included,
// then written and read back; a record read all-or-nothing stays as it was when the text has an error.

#include "fuzz/FuzzSupport.h"
#include "fuzz/JsonSample.h"

#include "eng/io/Json.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace fuzz_json;
    vesko_fuzz::Environment::Get();
    const std::string_view text = vesko_fuzz::Text(data, size);

    static Unit scout;
    static Unit medic;
    static Building depot;
    NamedObjects names;
    names.objects = { { "Scout", &scout }, { "Medic", &medic }, { "Depot", &depot } };

    // The text is parsed once, as every reader's text is; a refused one changes no record (the all-or-nothing
    // reader's own test of that is below).
    eng::IoValue<nlohmann::ordered_json> parsed = eng::ParseOrderedJson(text);
    if (parsed.HasError()) {
        if (parsed.ErrorText().empty()) vesko_fuzz::Broken("refused JSON gives no reason");
        Small untouched;
        const std::string before = eng::ToJsonText(untouched);
        if (!eng::FromJsonText(untouched, text).HasError() || eng::ToJsonText(untouched) != before)
            vesko_fuzz::Broken("refused JSON was read into a record");
        return 0;
    }

    // Partial reads: whatever the text names and fits is set.
    Everything record;
    eng::Fields fields = eng::Fields::Of(record);
    (void)eng::FieldsFromJson(fields, parsed.Value(), &names);
    (void)eng::FieldsFromJson(fields, parsed.Value());

    // What was read is written and reads back to the same text.
    const std::string written = eng::FieldsToJsonText(fields, eng::JsonLayout::Indented, &names);
    Everything reread;
    eng::Fields reread_fields = eng::Fields::Of(reread);
    const eng::IoResult back = eng::FieldsFromJsonText(reread_fields, written, &names);
    if (back.HasError()) vesko_fuzz::Broken("written JSON does not read back");
    if (eng::FieldsToJsonText(reread_fields, eng::JsonLayout::Indented, &names) != written)
        vesko_fuzz::Broken("JSON read back differently");

    // All or nothing: an error leaves the record as it was.
    Small small;
    small.parts.resize(2);
    const std::string before = eng::ToJsonText(small);
    if (eng::FromJsonText(small, text).HasError() && eng::ToJsonText(small) != before)
        vesko_fuzz::Broken("a failed read changed the record");
    return 0;
}
