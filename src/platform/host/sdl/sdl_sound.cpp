// The speaker on SDL audio: a square wave at the current frequency. When no audio
// device opens, tones are silent.
#include <atomic>

#include "platform/host/sdl/sdl_internal.h"

namespace sdlhost {

namespace {

struct Speaker {
  SDL_AudioDeviceID device = 0;    // 0 until opened
  bool tried = false;              // opening was attempted
  bool audioStarted = false;       // SDL's audio subsystem was started here
  int rate = 44100;                // samples a second
  std::atomic<unsigned> hertz{0};  // frequency of the tone, 0 for silence
  double phase = 0;                // position in the wave, 0..1 (audio thread only)
};

Speaker speaker;

void Fill(void*, Uint8* stream, int length) {
  auto* samples = reinterpret_cast<Sint16*>(stream);
  int count = length / static_cast<int>(sizeof(Sint16));
  unsigned hz = speaker.hertz.load();
  for (int i = 0; i < count; ++i) {
    if (hz == 0) {
      samples[i] = 0;
      continue;
    }
    samples[i] = speaker.phase < 0.5 ? 3000 : -3000;
    speaker.phase += static_cast<double>(hz) / speaker.rate;
    if (speaker.phase >= 1) speaker.phase -= 1;
  }
}

bool Open() {
  if (speaker.tried) return speaker.device != 0;
  speaker.tried = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  speaker.audioStarted = true;
  SDL_AudioSpec want{}, have{};
  want.freq = speaker.rate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = Fill;
  speaker.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (speaker.device == 0) return false;
  speaker.rate = have.freq;
  SDL_PauseAudioDevice(speaker.device, 0);
  return true;
}

}  // namespace

void SpeakerTone(unsigned hertz) {
  if (hertz == 0 && !speaker.tried) return;
  if (!Open()) return;
  speaker.hertz.store(hertz > 20000 ? 20000 : hertz);
}

void SpeakerClose() {
  if (speaker.device != 0) SDL_CloseAudioDevice(speaker.device);
  // Stopping the subsystem too lets the next display pick its audio driver afresh.
  if (speaker.audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  speaker.device = 0;
  speaker.tried = false;
  speaker.audioStarted = false;
}

}  // namespace sdlhost
