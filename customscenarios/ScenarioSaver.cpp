#include "customscenarios/ScenarioSaver.h"

#include "eng/io/Png.h"
#include "eng/render/Texture.h"
#include "eng/res/Resources.h"
#include "foundation/core/AsyncTools.h"
#include "foundation/core/Log.h"
#include "foundation/data/FileStreamStrategy.h"
#include "foundation/data/Locale.h"
#include "foundation/data/SaveValueTypes.h"

#include <array>
#include <exception>
#include <filesystem>
#include <utility>

namespace com::korvunworks::foundation {

namespace {

using korvun::engine::Locale;
using korvun::engine::Log;

/// An exception out of a group's task: its nested cause first (when it has one), then its own message.
void AppendExceptionErrors(std::vector<Error<>>& errors, const std::exception& e)
{
    try {
        std::rethrow_if_nested(e);
    } catch (const std::exception& inner) {
        errors.emplace_back(inner.what());
    } catch (...) {
    }
    errors.emplace_back(e.what());
}

constexpr std::array<std::string_view, 3> kImageExtensions { ".png", ".jpg", ".jpeg" };

} // namespace

ScenarioSaver::ScenarioSaver(std::shared_ptr<Scenario> scenario)
    : m_scenario(std::move(scenario))
{
}

std::vector<Error<>> ScenarioSaver::SaveGroupsNow(const std::string& path)
{
    std::vector<Error<>> errors;
    try {
        // Meta goes last, so a folder whose groups failed still names them under the new save time.
        for (ScenarioVariables* group : m_scenario->GetAllVariables(true)) {
            Error<> result = group->Save(path)();
            if (result.HasError()) errors.push_back(std::move(result));
        }
    } catch (const std::exception& e) {
        AppendExceptionErrors(errors, e);
    }
    return errors;
}

void ScenarioSaver::Save(const std::string& path, SaveCallback callback)
{
    const int64_t previousTicks = m_scenario->meta.ticksLastSaved;
    m_scenario->meta.ticksLastSaved = MetaVariables::UtcTicksNow();
    const Error<> icon = EnsureIconExists(*m_scenario, path);
    if (icon.HasError()) Log::Error("{0}", icon.ErrorText());
    korvun::engine::AsyncTools::ExecuteThreadedReturnMainThread<std::vector<Error<>>>(
        [scenario = m_scenario, path]() { return ScenarioSaver(scenario).SaveGroupsNow(path); },
        [scenario = m_scenario, previousTicks, callback = std::move(callback)](std::vector<Error<>> errors) {
            // Restored here on the main thread, which owns the scenario, rather than on the worker.
            if (!errors.empty()) scenario->meta.ticksLastSaved = previousTicks;
            if (callback) callback(std::move(errors));
        });
}

Error<> ScenarioSaver::EnsureIconExists(Scenario& scenario, const std::string& root)
{
    std::error_code ignored;
    const std::filesystem::path icon = std::filesystem::path(root) / Scenario::ImagesFolderName / scenario.meta.preview;
    if (!scenario.meta.preview.empty() && std::filesystem::is_regular_file(icon, ignored)) return Error<>::none();
    const Error<> copied = CopyBuiltInTexture(scenario, scenario.meta.preview);
    if (!copied.HasError()) return Error<>::none();
    Log::Warning("Defaulting scenario icon due to error: {0}", copied.ErrorText());
    scenario.meta.preview = std::string(DefaultIcon);
    return CopyBuiltInTexture(scenario, scenario.meta.preview);
}

Error<> ScenarioSaver::CopyBuiltInTexture(Scenario& scenario, const std::string& resourcePath)
{
    try {
        // A missing picture would load as the placeholder; it must fail instead, so the default icon is used.
        if (!eng::Resources::IsSafePath(resourcePath)
            || !eng::Resources::FindFile(resourcePath, std::span<const std::string_view>(kImageExtensions)))
            return Error<>("Missing resource '" + resourcePath + "'");
        const std::shared_ptr<eng::Texture> texture = eng::Resources::LoadTexture(resourcePath);
        if (!texture) return Error<>("Missing resource '" + resourcePath + "'");
        return CopyBuiltInTexture(scenario, *texture);
    } catch (const std::exception& e) {
        return Error<>(e);
    }
}

Error<> ScenarioSaver::CopyBuiltInTexture(Scenario& scenario, const eng::Texture& texture)
{
    try {
        if (texture.IsRenderTarget() || texture.PixelData().empty() || texture.Width() <= 0 || texture.Height() <= 0)
            return Error<>(Locale::Text("Failed to read built-in image."));
        const std::vector<uint8_t> rgba = texture.TopDownRgba();
        std::filesystem::create_directories(scenario.GetImagesDirectory());
        const eng::IoValue<std::vector<uint8_t>> png = eng::EncodePng(texture.Width(), texture.Height(), rgba);
        if (png.HasError() || png.Value().empty()) {
            Log::Warning("Failed to encode built-in texture to PNG. Maybe it's compressed?");
            return Error<>(Locale::Text("Failed to encode built-in image to PNG."));
        }
        scenario.meta.preview = std::string(PreviewFileName);
        korvun::engine::FileStreamStrategy file(scenario.meta.preview, scenario.GetImagesDirectory());
        return file.Write(std::span<const uint8_t>(png.Value()));
    } catch (const std::exception& e) {
        return Error<>(e);
    }
}

} // namespace com::korvunworks::foundation
