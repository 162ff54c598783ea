/*
 * Reads the shared button sprites from the skin resource's JSON text, answering with an empty skin
 * when there is none or it cannot be read.
 */
#include "eng/ui/UiSkin.h"

#include "eng/render/Sprite.h"
#include "eng/res/ResourceAssets.h"
#include "eng/res/Resources.h"

#include <optional>
#include <string>

namespace eng {

namespace {
constexpr std::string_view kSkinResource = "ui/Skin";
} // namespace

UiSkin UiSkin::FromData()
{
    UiSkin skin;
    const std::optional<std::string> text = Resources::TryLoadText(kSkinResource);
    if (!text) return skin;
    // Filled apart from skin, so a file that fails partway does not hand out a half-read look.
    UiSkin read;
    Fields fields = Fields::Of(read);
    ResourceAssets assets;
    if (IoResult result = FieldsFromJsonText(fields, *text, &assets); result.HasError()) {
        Resources::ReportBroken(kSkinResource, result.ErrorText());
        return skin;
    }
    return read;
}

void UiSkin::Reflect(Fields& fields)
{
    fields.Add("button", button);
    fields.Add("buttonPressed", buttonPressed);
}

} // namespace eng
