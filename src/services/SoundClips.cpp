/*
 * Builds sound effects from arithmetic alone. A maker function creates a Synth with a fixed length
 * and noise seed, mixes decaying tones and filtered noise into its buffer, and calls Finish, which
 * scales and fades the samples and moves them into a clip. A table pairs effect names with makers;
 * the first lookup or registration runs the whole table and caches the clips, and later calls
 * share them. The noise comes from seeded generators, so repeated runs of the program make the
 * same sounds.
 */
#include "services/SoundClips.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>

namespace {

constexpr float Pi = 3.14159265358979f;
constexpr int Rate = SoundClips::SampleRate;

// A clip being built: a buffer of samples and the tools to mix into it.
class Synth {
 public:
  // An xorshift generator that starts at zero stays at zero, so the lowest bit is forced on. An
  // even seed therefore gives the same noise as the odd one after it: 14 and 15 both start from
  // 15. The buffer never grows; 0.5 s is 22050 samples.
  Synth(float seconds, uint32_t seed) : _samples(static_cast<size_t>(seconds * Rate), 0.0f), _noise(seed | 1u) {}

  struct Tone {
    float frequency;  // Hz at the start
    float amplitude = 0.5f;
    float decay = 0.1f;                                           // seconds for the level to fall to 1/e
    float attack = 0.002f;                                        // seconds of linear rise
    float glideTo = 0;                                            // Hz at the end of the tone (0: no glide)
    float length = 0;                                             // seconds (0: until it has died away)
    std::vector<std::pair<float, float>> partials{{1.0f, 1.0f}};  // frequency ratio, relative level
  };

  // A decaying (optionally gliding) tone with the given partials, starting at
  // `start` seconds. Each partial is a rotating phasor, so a sample costs a
  // few multiplications instead of a sine per partial.
  void Add(float start, const Tone& tone) {
    // The tone ends after 6.9 decay times, as e^-6.9 is about 0.001. A decay of 0.045 s thus
    // sounds for about 0.31 s, and a longer `length` is cut to that.
    float audible = tone.decay * 6.9f;  // down by 60 dB
    float length = tone.length > 0 ? std::min(tone.length, audible) : audible;
    size_t first = Index(start);
    // The inner min keeps the unsigned subtraction from wrapping when the start lies past the
    // buffer's end; the count is then zero. A tone too long for the clip is cut at the clip's end.
    size_t count = std::min(_samples.size() - std::min(first, _samples.size()), Index(length));
    struct Phasor {
      double re = 1, im = 0, stepRe = 1, stepIm = 0;
      float ratio, level;
    };
    std::vector<Phasor> phasors;
    for (auto [ratio, level] : tone.partials) phasors.push_back({.ratio = ratio, .level = level});
    // Changes the rotation per sample but leaves the phasors' current angle alone, so the pitch
    // can move in mid-tone without a jump in the waveform. 1800 Hz turns about 0.256 radians per
    // sample.
    auto setFrequency = [&](double frequency) {
      for (Phasor& p : phasors) {
        double w = 2.0 * Pi * frequency * p.ratio / Rate;
        p.stepRe = std::cos(w);
        p.stepIm = std::sin(w);
      }
    };
    setFrequency(tone.frequency);
    // Multiplying by this once per sample leaves 1/e of the level after `decay` seconds: 441 steps
    // for 0.01 s.
    double decayStep = std::exp(-1.0 / (tone.decay * Rate));
    double level = 1;
    for (size_t i = 0; i < count; ++i) {
      float t = static_cast<float>(i) / Rate;
      // The pitch moves by equal ratios in equal times, so from 160 Hz to 55 Hz it passes about 94
      // Hz halfway. Refreshing every 32 samples (about 0.7 ms) spares a sine and cosine per
      // sample. The glide is spread over `length`, not `count`, so a tone cut by the clip's end
      // stops short of `glideTo`.
      if (tone.glideTo > 0 && i % 32 == 0)
        setFrequency(tone.frequency * std::pow(tone.glideTo / tone.frequency, t / length));
      float value = 0;
      for (Phasor& p : phasors) {
        value += p.level * static_cast<float>(p.im);
        // The new real part waits in a temporary because the next line still needs the old one.
        // The output is the imaginary part, which starts at zero, so the tone begins on a zero
        // crossing.
        double re = p.re * p.stepRe - p.im * p.stepIm;
        p.im = p.re * p.stepIm + p.im * p.stepRe;
        p.re = re;
      }
      // Rounding in the repeated products would slowly change the phasors' length, and with it the
      // loudness.
      if (i % 1024 == 1023)  // keep the phasors on the unit circle
        for (Phasor& p : phasors) {
          double norm = std::sqrt(p.re * p.re + p.im * p.im);
          p.re /= norm;
          p.im /= norm;
        }
      float attack = t < tone.attack ? t / tone.attack : 1.0f;
      _samples[first + i] += tone.amplitude * static_cast<float>(level) * attack * value;
      level *= decayStep;
    }
  }

  // Filtered white noise: a one-pole low-pass (`lowPass` in (0, 1], smaller is
  // darker) followed by a one-pole high-pass (`highPass`, 0 for none), shaped
  // by `shape(t / length)`.
  void Noise(float start, float length, float amplitude, float lowPass, float highPass,
             const std::function<float(float)>& shape, float lowPassEnd = 0) {
    size_t first = Index(start);
    size_t count = std::min(_samples.size() - std::min(first, _samples.size()), Index(length));
    float low = 0, slow = 0;
    for (size_t i = 0; i < count; ++i) {
      // Progress counts the samples that fit, so noise cut off by the clip's end still runs
      // through its whole shape.
      float u = static_cast<float>(i) / static_cast<float>(count);
      float a = lowPassEnd > 0 ? lowPass + (lowPassEnd - lowPass) * u : lowPass;
      // `low` moves a fraction of the way towards the new random value, so a coefficient of 1
      // passes the noise unchanged. `slow` trails `low` in the same way, and subtracting it takes
      // out the deep part.
      low += a * (White() - low);
      slow += highPass * (low - slow);
      float value = highPass > 0 ? low - slow : low;
      _samples[first + i] += amplitude * shape(u) * value;
    }
  }

  void NoiseBurst(float start, float amplitude, float decay, float lowPass, float highPass = 0) {
    // After 9.2 decay times about 0.0001 of the starting level is left, so the burst can stop
    // there unnoticed. A decay of 0.003 s runs for about 28 ms.
    float length = decay * 9.2f;
    Noise(start, length, amplitude, lowPass, highPass,
          [length, decay](float u) { return std::exp(-u * length / decay); });
  }

  // Scales to `peak`, fades the ends so the clip starts and stops at silence.
  engine::AudioClipPtr Finish(const std::string& name, float peak) {
    float loudest = 0;
    for (float s : _samples) loudest = std::max(loudest, std::fabs(s));
    // A silent buffer gets a gain of zero instead of a division by zero. A loudest sample of 1.4
    // with a peak of 0.7 gives 0.5, so the makers' amplitudes matter only relative to one another.
    // The peak is taken before the fades, which can leave the result a little quieter.
    float gain = loudest > 0 ? peak / loudest : 0;
    size_t n = _samples.size();
    // Half the clip caps each fade, so the two cannot overlap in a very short clip. Otherwise they
    // last 66 and about 441 samples.
    size_t fadeIn = std::min(n / 2, Index(0.0015f));
    size_t fadeOut = std::min(n / 2, Index(0.010f));
    for (size_t i = 0; i < n; ++i) {
      float g = gain;
      if (i < fadeIn) g *= 0.5f - 0.5f * std::cos(Pi * static_cast<float>(i) / static_cast<float>(fadeIn));
      size_t fromEnd = n - 1 - i;
      if (fromEnd < fadeOut)
        g *= 0.5f - 0.5f * std::cos(Pi * static_cast<float>(fromEnd) / static_cast<float>(fadeOut));
      _samples[i] = std::clamp(_samples[i] * g, -1.0f, 1.0f);
    }
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->sampleRate = Rate;
    // Moving the buffer out leaves this Synth without samples, so Finish must be the last call on
    // it.
    clip->samples = std::move(_samples);
    return clip;
  }

 private:
  // Negative times become 0, since converting a negative float to an unsigned type is undefined.
  static size_t Index(float seconds) { return seconds > 0 ? static_cast<size_t>(seconds * Rate) : 0; }
  float White() {  // xorshift32, uniform in [-1, 1)
    _noise ^= _noise << 13;
    _noise ^= _noise >> 17;
    _noise ^= _noise << 5;
    return static_cast<float>(_noise) / 2147483648.0f - 1.0f;
  }

  std::vector<float> _samples;
  uint32_t _noise;
};

float Bump(float u) { return std::sin(Pi * u); }

using Partials = std::vector<std::pair<float, float>>;
const Partials Bell{{1.0f, 1.0f}, {2.0f, 0.4f}, {3.0f, 0.18f}, {4.16f, 0.1f}};
const Partials Metal{{1.0f, 1.0f}, {2.76f, 0.45f}, {5.4f, 0.2f}};
const Partials Brass{{1.0f, 1.0f}, {2.0f, 0.5f}, {3.0f, 0.33f}, {4.0f, 0.22f}, {5.0f, 0.14f}};
const Partials Soft{{1.0f, 1.0f}, {3.0f, 0.11f}, {5.0f, 0.04f}};

// One knock of a knuckle on a board: a hollow low body, a woody mid, a click.
void Knock(Synth& s, float start, float body, float level) {
  // The three tones follow `body`, so one number tunes the whole knock: 190 Hz puts the upper two
  // near 469 and 1102 Hz. The higher ones die sooner, and the lowest sinks by 8 percent as it
  // fades.
  s.Add(start, {.frequency = body, .amplitude = level, .decay = 0.045f, .attack = 0.001f, .glideTo = body * 0.92f});
  s.Add(start, {.frequency = body * 2.47f, .amplitude = level * 0.5f, .decay = 0.025f, .attack = 0.001f});
  s.Add(start, {.frequency = body * 5.8f, .amplitude = level * 0.2f, .decay = 0.01f, .attack = 0.0005f});
  s.NoiseBurst(start, level * 0.5f, 0.004f, 0.35f);
}

engine::AudioClipPtr Button() {  // a soft click
  Synth s(0.07f, 11);
  s.NoiseBurst(0, 0.5f, 0.003f, 0.35f, 0.05f);
  s.Add(0, {.frequency = 1800, .amplitude = 0.5f, .decay = 0.01f, .attack = 0.0008f});
  s.Add(0, {.frequency = 620, .amplitude = 0.25f, .decay = 0.014f, .attack = 0.001f});
  return s.Finish("button", 0.45f);
}

engine::AudioClipPtr Buy() {  // a bright coin: two quick high notes
  Synth s(0.45f, 12);
  // The first note is stopped at 0.08 s (its decay alone would run to 0.345 s), so it overlaps the
  // second, which starts at 0.075 s, by just 5 ms.
  s.Add(0, {.frequency = 1975.5f, .amplitude = 0.5f, .decay = 0.05f, .length = 0.08f, .partials = Metal});
  s.Add(0.075f, {.frequency = 2637.0f, .amplitude = 0.6f, .decay = 0.11f, .partials = Metal});
  return s.Finish("buy", 0.7f);
}

engine::AudioClipPtr CardMove() {  // a card sliding over the cloth
  Synth s(0.3f, 13);
  // `u` stays below 1, so Bump is not negative here, as a power of 1.5 requires.
  s.Noise(0, 0.3f, 0.6f, 0.12f, 0.02f, [](float u) { return std::pow(Bump(u), 1.5f); });
  return s.Finish("Card_Move", 0.4f);
}

engine::AudioClipPtr CardDraw() {  // a swish that brightens as the card flies
  Synth s(0.2f, 14);
  // The loudness climbs until 60 percent of the way and then falls to nothing, passing one half at
  // u = 0.3 and again at 0.8. Meanwhile the low-pass opens from 0.04 to 0.55, standing at 0.295
  // halfway.
  s.Noise(
      0, 0.2f, 0.7f, 0.04f, 0.01f, [](float u) { return u < 0.6f ? u / 0.6f : (1 - u) / 0.4f; }, 0.55f);
  return s.Finish("cardDraw", 0.5f);
}

engine::AudioClipPtr CardDrop() {  // a card landing: a low thump
  Synth s(0.16f, 15);
  s.Add(0, {.frequency = 160, .amplitude = 0.9f, .decay = 0.045f, .attack = 0.001f, .glideTo = 55, .length = 0.16f});
  s.NoiseBurst(0, 0.4f, 0.01f, 0.1f);
  return s.Finish("cardDrop", 0.8f);
}

engine::AudioClipPtr CoinSplash() {  // a handful of coins pouring onto a pile
  Synth s(0.7f, 16);
  const float times[] = {0.0f, 0.04f, 0.09f, 0.15f, 0.22f, 0.3f, 0.4f};
  const float pitches[] = {3100, 2450, 3700, 2800, 4100, 2300, 3400};
  // From the first coin to the last the amplitude falls from 0.55 to 0.25 and the decay grows from
  // 0.06 s to 0.096 s. Both arrays must hold as many values as the loop has turns.
  for (int i = 0; i < 7; ++i)
    s.Add(times[i], {.frequency = pitches[i],
                     .amplitude = 0.55f - 0.05f * static_cast<float>(i),
                     .decay = 0.06f + 0.006f * static_cast<float>(i),
                     .attack = 0.0008f,
                     .partials = Metal});
  s.NoiseBurst(0, 0.3f, 0.05f, 0.8f, 0.3f);
  return s.Finish("Coinsplash", 0.7f);
}

engine::AudioClipPtr GameWon() {  // a short fanfare: an arpeggio up to a held chord
  Synth s(1.3f, 17);
  const float notes[] = {523.25f, 659.26f, 783.99f};
  for (int i = 0; i < 3; ++i)
    s.Add(0.14f * static_cast<float>(i),
          {.frequency = notes[i], .amplitude = 0.4f, .decay = 0.15f, .attack = 0.01f, .partials = Brass});
  // The chord enters at 0.42 s, where a fourth arpeggio step of 0.14 s would fall. Its decays
  // outlast the 1.3 s clip, so the fade-out in Finish is what closes it.
  s.Add(0.42f, {.frequency = 1046.5f, .amplitude = 0.45f, .decay = 0.45f, .attack = 0.012f, .partials = Brass});
  s.Add(0.42f, {.frequency = 783.99f, .amplitude = 0.25f, .decay = 0.4f, .attack = 0.015f, .partials = Brass});
  s.Add(0.42f, {.frequency = 659.26f, .amplitude = 0.2f, .decay = 0.4f, .attack = 0.015f, .partials = Brass});
  return s.Finish("Game_Won", 0.8f);
}

engine::AudioClipPtr KnockSound() {  // two knocks on a wooden table
  Synth s(0.5f, 18);
  Knock(s, 0, 190, 0.8f);
  Knock(s, 0.17f, 185, 0.7f);
  return s.Finish("Knock_Sound", 0.85f);
}

engine::AudioClipPtr KnockButton() {  // one crisp knock
  Synth s(0.13f, 19);
  Knock(s, 0, 320, 0.8f);
  return s.Finish("knockbutton", 0.7f);
}

engine::AudioClipPtr LevelUp() {  // a rising chime
  Synth s(1.1f, 20);
  const float notes[] = {783.99f, 987.77f, 1174.66f, 1567.98f};
  for (int i = 0; i < 4; ++i)
    s.Add(
        0.1f * static_cast<float>(i),
        {.frequency = notes[i], .amplitude = 0.35f, .decay = i == 3 ? 0.3f : 0.2f, .attack = 0.003f, .partials = Bell});
  return s.Finish("LevelUpSound", 0.75f);
}

engine::AudioClipPtr Lock() {  // a lock's clack: a metal click, then the bolt
  Synth s(0.22f, 21);
  s.NoiseBurst(0, 0.5f, 0.003f, 0.9f, 0.4f);
  s.Add(0, {.frequency = 3200, .amplitude = 0.4f, .decay = 0.008f, .attack = 0.0005f});
  s.Add(0, {.frequency = 4700, .amplitude = 0.25f, .decay = 0.005f, .attack = 0.0005f});
  s.Add(0.07f, {.frequency = 900, .amplitude = 0.6f, .decay = 0.015f, .attack = 0.0008f});
  s.Add(0.07f, {.frequency = 2100, .amplitude = 0.3f, .decay = 0.008f, .attack = 0.0005f});
  s.NoiseBurst(0.07f, 0.45f, 0.006f, 0.3f);
  return s.Finish("lock", 0.75f);
}

engine::AudioClipPtr RoundEnd() {  // a round-end jingle: three steps down, then a chord
  Synth s(1.0f, 22);
  const float notes[] = {783.99f, 659.26f, 523.25f};
  for (int i = 0; i < 3; ++i)
    s.Add(0.12f * static_cast<float>(i),
          {.frequency = notes[i], .amplitude = 0.4f, .decay = 0.12f, .attack = 0.006f, .partials = Soft});
  // A fourth step would fall at 0.36 s; the chord waits until 0.4 s, a slight pause before the
  // close.
  for (float note : {523.25f, 783.99f, 1046.5f})
    s.Add(0.4f, {.frequency = note, .amplitude = 0.3f, .decay = 0.28f, .attack = 0.01f, .partials = Soft});
  return s.Finish("Round_End", 0.7f);
}

engine::AudioClipPtr Wood() {  // a wood block
  Synth s(0.16f, 23);
  s.Add(0, {.frequency = 820, .amplitude = 0.7f, .decay = 0.03f, .attack = 0.0008f});
  s.Add(0, {.frequency = 2150, .amplitude = 0.3f, .decay = 0.012f, .attack = 0.0005f});
  s.NoiseBurst(0, 0.3f, 0.003f, 0.5f, 0.1f);
  return s.Finish("Wood", 0.8f);
}

engine::AudioClipPtr XpSound() {  // a sparkle: quick rising glints
  Synth s(0.4f, 24);
  for (int i = 0; i < 8; ++i) {
    // The glints divide an octave into equal ratios from 2600 Hz: the fifth is about 3677 Hz and
    // the last, at 0.245 s, about 4768 Hz.
    float pitch = 2600.0f * std::pow(2.0f, static_cast<float>(i) / 8.0f);
    s.Add(0.035f * static_cast<float>(i), {.frequency = pitch,
                                           .amplitude = 0.35f,
                                           .decay = 0.04f,
                                           .attack = 0.001f,
                                           .partials = {{1.0f, 1.0f}, {1.5f, 0.3f}}});
  }
  return s.Finish("xpSound", 0.6f);
}

using Maker = engine::AudioClipPtr (*)();

// The names must match the ones SoundManager asks for, letter for letter, since they become the
// resource paths.
const std::vector<std::pair<std::string, Maker>>& Makers() {
  static const std::vector<std::pair<std::string, Maker>> makers = {{"button", Button},
                                                                    {"buy", Buy},
                                                                    {"Card_Move", CardMove},
                                                                    {"cardDraw", CardDraw},
                                                                    {"cardDrop", CardDrop},
                                                                    {"Coinsplash", CoinSplash},
                                                                    {"Game_Won", GameWon},
                                                                    {"Knock_Sound", KnockSound},
                                                                    {"knockbutton", KnockButton},
                                                                    {"LevelUpSound", LevelUp},
                                                                    {"lock", Lock},
                                                                    {"Round_End", RoundEnd},
                                                                    {"Wood", Wood},
                                                                    {"xpSound", XpSound}};
  return makers;
}

// Every clip, made on first use (a function-local static is built once, thread-safely).
const std::map<std::string, engine::AudioClipPtr>& Clips() {
  static const std::map<std::string, engine::AudioClipPtr> clips = [] {
    std::map<std::string, engine::AudioClipPtr> made;
    // The first caller pays for synthesizing the whole table, even when it wants one clip.
    for (const auto& [name, make] : Makers()) made[name] = make();
    return made;
  }();
  return clips;
}

}  // namespace

const std::vector<std::string>& SoundClips::Names() {
  // Reads the table and not the clips, so asking for names synthesizes nothing.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const auto& [name, make] : Makers()) out.push_back(name);
    return out;
  }();
  return names;
}

std::string SoundClips::PathOf(const std::string& name) { return "Sounds/Effects/" + name; }

engine::AudioClipPtr SoundClips::Get(const std::string& name) {
  auto it = Clips().find(name);
  return it == Clips().end() ? nullptr : it->second;
}

void SoundClips::RegisterAll(engine::Resources& resources) {
  for (const auto& [name, clip] : Clips()) resources.AddClip(PathOf(name), clip);
}
