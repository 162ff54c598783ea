// Sound files: WAV and Ogg Vorbis bytes decoded into clips, refused with a reason or playable. Ogg Vorbis is
// decoded by the system's library, built without the sanitizers: for Ogg this target holds our side, the channels,
// rate and length read from the pages and capped before that library sees them, and a reason for every refusal.

#include "fuzz/FuzzSupport.h"

#include "eng/audio/AudioClip.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vesko_fuzz::Environment::Get();
    eng::IoValue<std::shared_ptr<const eng::AudioClip>> decoded
        = eng::AudioClip::Decode("fuzz", vesko_fuzz::Bytes(data, size));
    if (decoded.HasError()) {
        const std::string named = "Audio clip 'fuzz': ";
        if (decoded.ErrorText().rfind(named, 0) != 0 || decoded.ErrorText().size() == named.size())
            vesko_fuzz::Broken("a refusal without the clip's name and a reason");
        return 0;
    }
    const eng::AudioClip& clip = *decoded.Value();
    if (clip.channels() < 1 || clip.channels() > eng::AudioClip::kMaxChannels
        || clip.frequency() < eng::AudioClip::kMinFrequency || clip.frequency() > eng::AudioClip::kMaxFrequency)
        vesko_fuzz::Broken("a clip with channels or a rate outside the caps");
    if (clip.Data().size() > eng::AudioClip::kMaxSamples) vesko_fuzz::Broken("a clip longer than the cap");
    if (static_cast<size_t>(clip.samples()) * static_cast<size_t>(clip.channels()) != clip.Data().size())
        vesko_fuzz::Broken("samples do not fill whole frames");
    for (float sample : clip.Data())
        if (!std::isfinite(sample) || sample < -1.0f || sample > 1.0f) vesko_fuzz::Broken("a sample outside [-1, 1]");
    if (!std::isfinite(clip.length()) || clip.length() < 0.0f) vesko_fuzz::Broken("a clip of no sensible length");
    return 0;
}
