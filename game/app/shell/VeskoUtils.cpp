/*
 * Provides separate helpers for version and system texts, links, text clean-up, hex state names,
 * segmented fills, outline tests and cloud values. The sharing calls work together through one
 * slot guarded by a mutex: InstallSharePopup fills it, and an app share that finds its app missing
 * reads it. Text clean-up removes unwanted characters before it applies the length limit, so the
 * limit counts only what is kept. The system texts are asked from uname once and kept for the run.
 */
#include "game/app/shell/VeskoUtils.h"

#include "game/app/settings/NativeCloud.h"
#include "game/app/shell/GameServiceEndpoint.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"

#include "eng/core/Screen.h"
#include "eng/io/Folders.h"
#include "eng/ui/Image.h"
#include "foundation/core/Configuration.h"
#include "foundation/core/Format.h"
#include "foundation/core/Log.h"
#include "foundation/core/RoutineRunner.h"
#include "foundation/core/Utils.h"
#include "foundation/data/Locale.h"
#include "foundation/data/Serializable.h"
#include "foundation/geometry/SvgPolygon.h"
#include "platform/NativeTools.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <mutex>

namespace korvun::game {

std::unique_ptr<korvun::engine::FileStreamStrategy> VeskoUtils::GetSaveLocationFileStrategy(std::string_view filename)
{
    return std::make_unique<korvun::engine::FileStreamStrategy>(
        std::string(filename), eng::PersistentFolder().string());
}

std::string VeskoUtils::GetOsVersion()
{
    // The first answer is kept, including the "0" of a failed call.
    static const std::string s_version = [] {
        utsname name {};
        if (uname(&name) != 0) {
            korvun::engine::Log::Exception("linux getosversion");
            return std::string("0");
        }
        return std::string(name.release);
    }();
    return s_version;
}

std::string VeskoUtils::ConfiguredAddress(std::string_view settingPath, const std::optional<std::string>& override)
{
    // A given override wins even when it is empty; a missing setting counts as empty. Trailing
    // slashes are then dropped, so "base//" becomes "base" and a path starting with a slash can be
    // joined to it.
    std::string address
        = override.value_or(korvun::engine::Configuration::Shared().GetString(settingPath).value_or(""));
    while (!address.empty() && address.back() == '/')
        address.pop_back();
    return address;
}

void VeskoUtils::RunOnMainThread(std::function<void()> action)
{
    korvun::engine::RoutineRunner::StartMainThread(std::move(action));
}

namespace {

using korvun::engine::Locale;
using korvun::engine::Log;

// A text that cannot be escaped becomes empty, which leaves its parameter without a value.
std::string Escaped(std::string_view text)
{
    return korvun::Utils::EscapeUrlParameters(std::string(text)).value_or("");
}

std::string Lowered(std::string text)
{
    // The lambda takes an unsigned char because tolower is undefined for the negative values a
    // plain char may hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

struct SharePopupSlot {
    std::mutex mutex;
    VeskoUtils::SharePopup popup;
};

SharePopupSlot& SharePopups()
{
    static SharePopupSlot s_slot;
    return s_slot;
}

/// Offers the system share sheet when the named app is missing (status 1).
void OfferGenericShare(int status, const char* app, std::string_view message, std::string_view url)
{
    if (status != 1) return;
    const std::string title = Locale::Text(std::string(app) + " Sharing");
    const std::string text
        = Locale::Text(std::string(app) + " is not installed :( would you like to see more options?");
    VeskoUtils::SharePopup popup;
    {
        // The popup is copied under the lock and called after it is released, so a popup that
        // installs another one does not deadlock.
        std::lock_guard lock(SharePopups().mutex);
        popup = SharePopups().popup;
    }
    // With no popup installed the offer is only logged, and no share sheet opens.
    if (!popup) {
        Log::Info("{0}: {1}", title, text);
        return;
    }
    // The action owns copies of both texts, because it may run after the caller's views have
    // ended.
    popup(title, text, [message = std::string(message), url = std::string(url)] {
        platform::NativeTools::GenericShare(message, url);
    });
}

/// The byte length of the UTF-8 sequence that starts with this byte (1 for a stray continuation byte).
size_t SequenceLength(unsigned char lead)
{
    // The tests run from the highest lead byte down: 0xE2 is below 0xF0 but not below 0xE0, so it
    // starts three bytes.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

/// The text cut after at most `units` UTF-16 units, never inside a character.
std::string FirstUnits(std::string_view text, size_t units)
{
    size_t at = 0;
    size_t counted = 0;
    while (at < text.size()) {
        // A sequence cut off by the end of the text is shortened to the bytes left, so the
        // position never passes the end.
        const size_t length = std::min(SequenceLength(static_cast<unsigned char>(text[at])), text.size() - at);
        // Four-byte characters need a surrogate pair in UTF-16 and count as two. With a limit of
        // 17 and 16 units counted, such a character is left out whole.
        const size_t width = length == 4 ? 2 : 1;
        if (counted + width > units) break;
        counted += width;
        at += length;
    }
    return std::string(text.substr(0, at));
}

std::string Trimmed(std::string_view text)
{
    // The cast is needed because isspace is undefined for negative char values.
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

} // namespace

void VeskoUtils::OpenEmail(std::string_view to, std::string_view title)
{
    std::string system = GetOperatingSystem();
    // Each pass removes one "iOS " from the local copy, so "iOS 17" would become "17"; other
    // systems' texts stay as they are.
    for (size_t found = system.find("iOS "); found != std::string::npos; found = system.find("iOS "))
        system.erase(found, 4);
    const std::string subject = korvun::engine::Format(
        "{0} - {1} - {2}, {3} {4}", "Vesko", std::string(title), GetAppVersion(), GetDeviceModel(), system);
    // Only the subject is escaped; the recipient goes into the link as given.
    eng::Screen::OpenURL(korvun::engine::Format("mailto:{0}?subject={1}", std::string(to), Escaped(subject)));
}

std::string VeskoUtils::GetAppVersion()
{
    // Version 1.2, build 34 and letters "b" give "1.2 (34b) - 1 - V" followed by the serialization
    // version's number.
    return korvun::engine::Format("{0} ({1}{2}){3} - V{4}", platform::NativeTools::GetVersion(),
        platform::NativeTools::GetBuild(), GetBuildLetters(), " - 1",
        korvun::engine::VersionNumber(korvun::engine::SerializationVersion::V47_SIMPLIFICATION));
}

std::string VeskoUtils::GetDeviceModel()
{
    // The machine field of uname names the hardware type, such as x86_64, rather than a product
    // model.
    static const std::string s_model = [] {
        utsname name {};
        return uname(&name) == 0 ? std::string(name.machine) : std::string("unknown");
    }();
    return s_model;
}

std::string VeskoUtils::GetOperatingSystem()
{
    static const std::string s_system = [] {
        utsname name {};
        return uname(&name) == 0 ? std::string(name.sysname) + " " + name.release : std::string("unknown");
    }();
    return s_system;
}

std::string VeskoUtils::GetShareUrl(const LaunchData* launchData, std::string_view endgamemessage)
{
    // Without launch data the result is the word "Error", not a link.
    if (launchData == nullptr) {
        Log::Error("End game launch data is not initialised!");
        return "Error";
    }
    const std::string region = launchData->meta != nullptr ? Lowered(launchData->meta->ident) : "";
    // Each value is escaped on its own, so an ampersand in the message cannot start another
    // parameter. Without a meta the region stays in the link with an empty value.
    return GameServiceEndpoint::BaseUrl() + "/quellmark/share/generic?title=" + Escaped("Vesko")
        + "&description=" + Escaped(endgamemessage) + "&region=" + Escaped(region);
}

void VeskoUtils::FacebookShare(std::string_view message, std::string_view url)
{
    OfferGenericShare(platform::NativeTools::FacebookShare(message, url), "Facebook", message, url);
}

void VeskoUtils::TwitterShare(std::string_view message, std::string_view url)
{
    OfferGenericShare(platform::NativeTools::TwitterShare(message, url), "Twitter", message, url);
}

void VeskoUtils::ShareGeneric(std::string_view message, std::string_view url)
{
    platform::NativeTools::GenericShare(message, url);
}

void VeskoUtils::InstallSharePopup(SharePopup popup)
{
    // The new popup replaces the earlier one; an empty function returns sharing to logging only.
    std::lock_guard lock(SharePopups().mutex);
    SharePopups().popup = std::move(popup);
}

std::string VeskoUtils::SanitizeRemoveChars(std::string_view content)
{
    static constexpr std::string_view ZeroWidthSpace = "\xE2\x80\x8B";
    std::string clean;
    clean.reserve(content.size());
    for (size_t i = 0; i < content.size(); ++i) {
        const char c = content[i];
        // Only the brackets go, not the text between them: "a{0}<b>" becomes "a0b".
        if (c == '{' || c == '}' || c == '<' || c == '>') continue;
        if (content.substr(i).starts_with(ZeroWidthSpace)) {
            // The loop's own increment takes the last of the three bytes: a match at 5 moves to 7
            // here and continues at 8.
            i += ZeroWidthSpace.size() - 1;
            continue;
        }
        clean.push_back(c);
    }
    return clean;
}

std::string VeskoUtils::SanitizeOperationName(std::string_view opname, bool doTrim)
{
    // Trimming follows the cut, so leading spaces use up the limit: two spaces and 17 letters
    // leave 15 letters when trimmed.
    std::string name = FirstUnits(SanitizeRemoveChars(opname), 17);
    return doTrim ? Trimmed(name) : name;
}

std::string VeskoUtils::SanitizeChatMessage(std::string_view chatMessage)
{
    return FirstUnits(SanitizeRemoveChars(chatMessage), 250);
}

std::string VeskoUtils::GetHexState(com::korvunworks::foundation::HexBackground::Type style, std::string_view state)
{
    using Type = com::korvunworks::foundation::HexBackground::Type;
    // The empty suffix stays for the two plain styles and for a value without a case. State "on"
    // with governor_hex_blue_half gives "onHalfGov".
    const char* suffix = "";
    switch (style) {
    case Type::BlueHex:
        suffix = "Blue";
        break;
    case Type::HalfHex:
        suffix = "Half";
        break;
    case Type::governor_hex:
        suffix = "Gov";
        break;
    case Type::governor_hex_blue:
        suffix = "BlueGov";
        break;
    case Type::governor_hex_blue_half:
        suffix = "HalfGov";
        break;
    case Type::Red:
        suffix = "Rebel";
        break;
    case Type::BrownHex:
        suffix = "Brown";
        break;
    case Type::GreyHex:
        suffix = "Grey";
        break;
    case Type::HazardHex:
        suffix = "Hazard";
        break;
    case Type::OrangeHex:
        suffix = "Orange";
        break;
    case Type::PinkHex:
        suffix = "Pink";
        break;
    case Type::PurpleHex:
        suffix = "Purple";
        break;
    case Type::YellowHex:
        suffix = "Yellow";
        break;
    case Type::UltramarineHex:
        suffix = "Ultramarine";
        break;
    case Type::StandardHex:
    case Type::military_type:
        break;
    }
    return std::string(state) + suffix;
}

std::string VeskoUtils::GetHexState(std::string_view style, std::string_view state)
{
    using Type = com::korvunworks::foundation::HexBackground::Type;
    // A style name the enum does not know leaves the state without a suffix.
    const std::optional<int64_t> value = EngEnumInfo(eng::EnumTag<Type> {}).ValueOf(style, false);
    return value ? GetHexState(static_cast<Type>(*value), state) : std::string(state);
}

void VeskoUtils::FillOfFills(std::span<eng::Image* const> images, float percentage)
{
    const size_t count = images.size();
    // The percentage is the share emptied, starting at the last image. Four images at 0.625 give p
    // = 2.5: the last two get 0, the second gets 0.5 and the first stays at 1.
    const float p = static_cast<float>(count) * percentage;
    for (size_t i = 0; i < count; ++i) {
        eng::Image* image = images[count - 1 - i];
        // A null entry is skipped but still takes its share, so the other images' fills do not
        // shift.
        if (image == nullptr) continue;
        const auto from = static_cast<float>(i);
        image->fillAmount = 1.0f;
        if (from <= p && p < from + 1.0f)
            image->fillAmount = 1.0f - (p - std::floor(p));
        else if (p > from)
            image->fillAmount = 0.0f;
    }
}

bool VeskoUtils::OutlineIntersect(const korvun::engine::SvgPolygon& a, const korvun::engine::SvgPolygon& b)
{
    // Each outline is a chain of segments between neighbouring points, moved by its position into
    // shared coordinates. The last point is not joined to the first, and fewer than two points
    // give no segment. Only crossing edges count, so an outline lying wholly inside the other
    // gives false.
    for (size_t i = 1; i < a.coordinates.size(); ++i) {
        const eng::Vector2 a1 = a.coordinates[i - 1] + a.position;
        const eng::Vector2 a2 = a.coordinates[i] + a.position;
        for (size_t j = 1; j < b.coordinates.size(); ++j)
            if (korvun::Utils::LineSegmentIntersection(
                    a1, a2, b.coordinates[j - 1] + b.position, b.coordinates[j] + b.position))
                return true;
    }
    return false;
}

void VeskoUtils::SyncCloudData(const std::map<std::string, int64_t>& cloudLong,
    const std::map<std::string, double>& cloudDouble, const std::map<std::string, std::string>& cloudString)
{
    for (const auto& [key, value] : cloudLong)
        NativeCloud::SetCloudLongValue(key, value);
    for (const auto& [key, value] : cloudDouble)
        NativeCloud::SetCloudDoubleValue(key, value);
    for (const auto& [key, value] : cloudString)
        NativeCloud::SetCloudStringValue(key, value);
    // This follows once after all the values are set, and also when all three maps are empty.
    NativeCloud::DeliverDone(false);
}

} // namespace korvun::game
