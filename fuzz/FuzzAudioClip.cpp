// Sound files: WAV and Ogg Vorbis bytes decoded into clips, refused with a reason or playable.

#include "fuzz/FuzzSupport.h"

#include "eng/audio/AudioClip.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vesko_fuzz::Environment::Get();
    eng::IoValue<std::shared_ptr<const eng::AudioClip>> decoded
        = eng::AudioClip::Decode("fuzz", vesko_fuzz::Bytes(data, size));
    if (decoded.HasError()) {
        if (decoded.ErrorText().empty()) vesko_fuzz::Broken("a refusal without a reason");
        return 0;
    }
    const eng::AudioClip& clip = *decoded.Value();
    if (clip.channels() < 1 || clip.frequency() < 1000) vesko_fuzz::Broken("a clip without channels or rate");
    if (static_cast<size_t>(clip.samples()) * static_cast<size_t>(clip.channels()) != clip.Data().size())
        vesko_fuzz::Broken("samples do not fill whole frames");
    for (float sample : clip.Data())
        if (!std::isfinite(sample) || sample < -1.0f || sample > 1.0f) vesko_fuzz::Broken("a sample outside [-1, 1]");
    if (!std::isfinite(clip.length()) || clip.length() < 0.0f) vesko_fuzz::Broken("a clip of no sensible length");
    return 0;
}
