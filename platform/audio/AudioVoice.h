#pragma once

#include "AudioClip.h"
#include "AudioFade.h"

namespace mj {

// One clip being played: a read position in the clip's frames, advanced as it is mixed. It only
// points at its clip; whoever started it keeps the clip alive until the voice is let go.
class AudioVoice {
  public:
    AudioVoice() = default;
    AudioVoice(const AudioClip* clip, float volumeScale);

    // Adds frames of stereo output, stepping through the clip by rateRatio * pitch per output frame
    // with linear interpolation. The lower of the voice's own fade and the outer fade (a copy, stepped
    // here) scales it; fadeStep is their step per frame. Returns false once a non-looping clip has run out
    // or the voice has faded out.
    bool MixInto(float* stereo, int frames, double step, float gain, bool loop, float fadeStep,
                 AudioFade outer);

    // Glides to silence, then ends.
    void FadeOut() { _fade.target = 0; }

    bool Active() const { return _clip != nullptr && _clip->FrameCount() > 0; }
    const AudioClip* Clip() const { return _clip; }
    double Position() const { return _position; }
    void SetPosition(double frames);
    float VolumeScale() const { return _volumeScale; }

  private:
    void Frame(double position, bool loop, float& left, float& right) const;

    const AudioClip* _clip = nullptr;
    double _position = 0;
    float _volumeScale = 1;
    AudioFade _fade = AudioFade::In();
};

}  // namespace mj
