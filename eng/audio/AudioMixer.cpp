/*
 * Turns a JSON list of groups into a tree whose levels can be changed at run time. Parse reads the
 * text into plain authored records, checks them in list order and builds the groups; Load puts a
 * shared cache in front of it. The mixer owns its groups, and each child points up to its parent,
 * which is the path Gain follows. SetFloat and ClearFloat write the same level that Gain reads, so
 * a change counts from the next call.
 */
#include "eng/audio/AudioMixer.h"

#include "eng/core/Fields.h"
#include "eng/io/Json.h"
#include "eng/res/ParsedResourceCache.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace eng {

namespace {

struct AuthoredGroup {
    std::string name;
    std::string parent;
    float volume = 0.0f;
    std::string exposedVolume;
};
ENG_RECORD(AuthoredGroup, name, parent, volume, exposedVolume)

struct AuthoredMixer {
    std::vector<AuthoredGroup> groups;
};
ENG_RECORD(AuthoredMixer, groups)

float ClampDb(float value)
{
    // std::clamp hands a NaN back unchanged, because both of its comparisons fail, so NaN becomes
    // silence first.
    if (std::isnan(value)) return AudioMixer::kSilentDb;
    return std::clamp(value, AudioMixer::kSilentDb, AudioMixer::kLoudestDb);
}

ParsedResourceCache<AudioMixer>& LoadedMixers()
{
    static ParsedResourceCache<AudioMixer> loaded;
    return loaded;
}

} // namespace

float AudioMixerGroup::Gain() const
{
    float gain = 1.0f;
    // Multiplies up to the root: -6 dB under a parent at -6 dB gives about 0.501 x 0.501 = 0.251.
    // A silent group on the way gives exactly 0, where the formula at -80 dB would still leave
    // 0.0001.
    for (const AudioMixerGroup* group = this; group; group = group->m_parent) {
        if (group->m_volume_db <= AudioMixer::kSilentDb) return 0.0f;
        gain *= std::pow(10.0f, group->m_volume_db / 20.0f);
    }
    return gain;
}

IoValue<std::shared_ptr<AudioMixer>> AudioMixer::Parse(std::string name, std::string_view json_text)
{
    auto refuse = [&](const std::string& cause) {
        return IoValue<std::shared_ptr<AudioMixer>>::Failure("Audio mixer '" + name + "': " + cause);
    };
    AuthoredMixer authored;
    if (IoResult read = FromJsonText(authored, json_text); read.HasError()) return refuse(read.ErrorText());
    if (authored.groups.empty()) return refuse("no groups");
    std::shared_ptr<AudioMixer> mixer(new AudioMixer());
    mixer->m_name = name;
    // Weak, as a strong pointer would make the mixer own itself and never be freed. Share locks it
    // to hand out groups.
    mixer->m_self = mixer;
    std::map<std::string, AudioMixerGroup*, std::less<>> by_name;
    std::map<std::string, std::string, std::less<>> parameters;
    for (std::size_t i = 0; i < authored.groups.size(); ++i) {
        const AuthoredGroup& entry = authored.groups[i];
        if (entry.name.empty()) return refuse("group " + std::to_string(i) + " has no name");
        if (by_name.contains(entry.name)) return refuse("two groups are named '" + entry.name + "'");
        auto group = std::make_unique<AudioMixerGroup>();
        group->m_mixer = mixer.get();
        group->m_name = entry.name;
        if (i == 0) {
            if (!entry.parent.empty()) return refuse("the first group '" + entry.name + "' must be the root");
            group->m_path = entry.name;
        } else {
            // The map holds only groups already built, so a group cannot name itself or a later
            // one and the parent chain cannot loop. An empty parent fails here too, as no group
            // has an empty name; that leaves exactly one root.
            auto parent = by_name.find(entry.parent);
            if (parent == by_name.end())
                return refuse("group '" + entry.name + "' names parent '" + entry.parent
                    + "', which is not a group listed before it");
            group->m_parent = parent->second;
            group->m_path = parent->second->m_path + "/" + entry.name;
        }
        if (!entry.exposedVolume.empty()) {
            // The map remembers which group took a parameter first, so the message can name both.
            if (auto [taken, added] = parameters.emplace(entry.exposedVolume, entry.name); !added)
                return refuse("groups '" + taken->second + "' and '" + entry.name + "' both expose '"
                    + entry.exposedVolume + "'");
            group->m_parameter = entry.exposedVolume;
        }
        // Both fields get the clamped level: an authored 35 dB becomes 20, and ClearFloat later
        // goes back to 20.
        group->m_volume_db = group->m_default_db = ClampDb(entry.volume);
        by_name.emplace(entry.name, group.get());
        mixer->m_groups.push_back(std::move(group));
    }
    return mixer;
}

std::shared_ptr<AudioMixer> AudioMixer::Load(std::string_view resource_path)
{
    return LoadedMixers().Load(resource_path, &AudioMixer::Parse);
}

void AudioMixer::ForgetLoaded()
{
    LoadedMixers().Forget();
}

std::shared_ptr<AudioMixerGroup> AudioMixer::Share(AudioMixerGroup& group)
{
    // The group shares its mixer's lifetime: holding a group keeps the mixer.
    return std::shared_ptr<AudioMixerGroup>(m_self.lock(), &group);
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view sub_path)
{
    std::vector<std::shared_ptr<AudioMixerGroup>> found;
    for (const auto& group : m_groups) {
        std::string_view path = group->m_path;
        // The prefix must end where a group name ends: "Master/SFX" finds "Master/SFX/UI" but not
        // "Master/SFX2". The character after it is read only when the path is longer than the
        // prefix.
        bool matches = sub_path.empty()
            || (path.starts_with(sub_path) && (path.size() == sub_path.size() || path[sub_path.size()] == '/'));
        if (matches) found.push_back(Share(*group));
    }
    return found;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view group_name)
{
    for (const auto& group : m_groups)
        if (group->m_name == group_name) return Share(*group);
    return nullptr;
}

AudioMixerGroup* AudioMixer::Exposed(std::string_view parameter) const
{
    // Unexposed groups hold an empty parameter, so without this an empty name would find the first
    // of them and SetFloat would change its level.
    if (parameter.empty()) return nullptr;
    for (const auto& group : m_groups)
        if (group->m_parameter == parameter) return group.get();
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float value)
{
    AudioMixerGroup* group = Exposed(parameter);
    if (!group) return false;
    group->m_volume_db = ClampDb(value);
    return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const
{
    if (AudioMixerGroup* group = Exposed(parameter)) return group->m_volume_db;
    return std::nullopt;
}

bool AudioMixer::ClearFloat(std::string_view parameter)
{
    AudioMixerGroup* group = Exposed(parameter);
    if (!group) return false;
    group->m_volume_db = group->m_default_db;
    return true;
}

std::vector<std::string> AudioMixer::ExposedParameters() const
{
    std::vector<std::string> names;
    for (const auto& group : m_groups)
        if (!group->m_parameter.empty()) names.push_back(group->m_parameter);
    return names;
}

} // namespace eng
