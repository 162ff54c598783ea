#pragma once

#include "eng/io/IoResult.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class AudioMixer;

/// One group of a mixer: sources play into it, and its level (decibels) scales everything it and its child
/// groups carry. A group lives as long as its mixer; hold it as the shared pointer the mixer hands out.
class AudioMixerGroup {
public:
    const std::string& name() const { return m_name; }
    /// "Master/Dynamic Master/SFX": the group names from the root down.
    const std::string& Path() const { return m_path; }
    AudioMixer& audioMixer() const { return *m_mixer; }
    /// The group above this one, or nullptr for the root.
    AudioMixerGroup* Parent() const { return m_parent; }
    /// The exposed parameter that sets this group's level, or empty when it is not exposed.
    const std::string& VolumeParameter() const { return m_parameter; }
    /// This group's own level, decibels.
    float VolumeDb() const { return m_volume_db; }
    /// Linear gain of a sound played into this group: 10^(dB/20) of every group from here up to the root.
    float Gain() const;

private:
    friend class AudioMixer;
    AudioMixer* m_mixer = nullptr;
    AudioMixerGroup* m_parent = nullptr;
    std::string m_name;
    std::string m_path;
    std::string m_parameter;
    float m_volume_db = 0.0f;
    float m_default_db = 0.0f;
};

/// A mixer asset: a tree of groups, some of whose levels are exposed as named float parameters in decibels.
/// Authored as JSON ("foundation/audio/MasterMixer"):
///
///     { "groups": [ { "name": "Master", "parent": "", "volume": 0, "exposedVolume": "GlobalMasterVol" },
///                   { "name": "SFX", "parent": "Master", "volume": -6, "exposedVolume": "SFXVol" } ] }
///
/// Parents come before their children; the first group is the root. Levels are clamped to [-80, 20] dB, and
/// -80 dB counts as silence.
class AudioMixer {
public:
    static constexpr float kSilentDb = -80.0f;
    static constexpr float kLoudestDb = 20.0f;

    /// Reads the JSON above; the error names the mixer and the group or field at fault.
    static IoValue<std::shared_ptr<AudioMixer>> Parse(std::string name, std::string_view json_text);
    /// The mixer at a resource path, read once and shared (its parameters are run-time state, as the game
    /// expects of its one mixer). Missing or broken: nothing, with one error line.
    static std::shared_ptr<AudioMixer> Load(std::string_view resource_path);
    static void ForgetLoaded();

    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    const std::string& name() const { return m_name; }
    /// Groups whose path starts with the given path ("" or "Master" gives all of them), in authored order.
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view sub_path);
    /// The group with exactly this name, or nullptr.
    std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view group_name);
    /// Sets an exposed parameter (dB, clamped); false when the mixer exposes no parameter of that name.
    bool SetFloat(std::string_view parameter, float value);
    /// The parameter's value, or nothing when it is not exposed.
    std::optional<float> GetFloat(std::string_view parameter) const;
    /// Puts a parameter back to its authored value; false when it is not exposed.
    bool ClearFloat(std::string_view parameter);
    /// Exposed parameter names, in authored order.
    std::vector<std::string> ExposedParameters() const;

private:
    AudioMixer() = default;
    AudioMixerGroup* Exposed(std::string_view parameter) const;
    std::shared_ptr<AudioMixerGroup> Share(AudioMixerGroup& group);

    std::string m_name;
    std::vector<std::unique_ptr<AudioMixerGroup>> m_groups;
    std::weak_ptr<AudioMixer> m_self;
};

} // namespace eng
