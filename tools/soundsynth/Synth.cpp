/*
 * Turns a sound path into mono float samples. Synthesize lowercases the path, lets KindOf match
 * words in it, and hands one generator a Dice seeded from the path as given. Each generator sizes
 * a zeroed buffer, draws its settings, then fills the buffer sample by sample from oscillators,
 * filtered noise and envelopes. Raw levels may pass 1 there, because Normalise sets the loudness
 * afterwards, and then MakeSeamless joins the ends of a loop or Soften fades the ends of anything
 * else. The Dice is shared state: adding, removing or reordering a draw changes every later value,
 * and so how existing paths sound.
 */
#include "tools/soundsynth/Synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace soundsynth {

namespace {

constexpr int kRate = 22050;
constexpr float kTwoPi = 6.28318530718f;

// Every choice a sound makes comes from here, seeded by its path.
class Dice {
public:
    explicit Dice(std::string_view text) {
        uint64_t h = 1469598103934665603ull;  // FNV-1a
        // Reading bytes as unsigned keeps the hash the same whether the platform's char is signed
        // or not.
        for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
        state_ = h;
    }
    uint64_t Next() {  // splitmix64
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Keeps the top 24 of the 64 bits, as many as a float holds exactly, so the result runs from 0
    // up to 16777215/16777216 and never reaches 1.
    float Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
    // Both ends can come up: Int(4, 7) takes the remainder by 4 and yields 4 to 7. hiInclusive
    // must not be below lo, since lo - 1 would make the divisor zero.
    int Int(int lo, int hiInclusive) { return lo + static_cast<int>(Next() % static_cast<uint64_t>(hiInclusive - lo + 1)); }
    float Noise() { return Unit() * 2.f - 1.f; }

private:
    uint64_t state_;
};

enum class Wave { Sine, Square, Saw, Triangle };

float Oscillator(Wave w, float phase) {  // phase in cycles
    // Dropping the whole cycles lets callers keep adding to phase without wrapping it: 2.25 and
    // -0.75 both land on 0.25.
    const float p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine: return std::sin(kTwoPi * p);
        case Wave::Square: return p < 0.5f ? 0.7f : -0.7f;
        case Wave::Saw: return 0.8f * (2.f * p - 1.f);
        case Wave::Triangle: return 4.f * std::fabs(p - 0.5f) - 1.f;
    }
    return 0.f;
}

// A one-pole low-pass: cutoff 0..1 (1 lets everything through).
struct LowPass {
    float k, y = 0.f;
    // Moves y a fraction k of the way to the input and returns it: with k = 0.3, a steady input of
    // 1 gives 0.3, then 0.51. As y carries over from call to call, each sound needs its own
    // filter, called once per sample in order.
    float operator()(float x) { return y += k * (x - y); }
};

// The sample count is rounded down, so 0.05 s gives 1102 samples. Generators that need the exact
// length work it out again from out.size().
std::vector<float> Silence(float seconds) { return std::vector<float>(static_cast<size_t>(seconds * kRate), 0.f); }
float TimeOf(size_t i) { return static_cast<float>(i) / kRate; }

std::string Lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values other than EOF, hence the cast for bytes above 127.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
bool HasAny(const std::string& text, std::initializer_list<const char*> words) {
    // Matches anywhere in the text, not whole words: "les" is also found in "bottles".
    return std::any_of(words.begin(), words.end(), [&](const char* w) { return text.find(w) != std::string::npos; });
}

std::vector<float> Footstep(Dice& d, bool soft) {
    // Soft ground is a longer, duller scuff; hard floors a short, bright tap.
    const float length = soft ? d.Range(0.12f, 0.2f) : d.Range(0.07f, 0.13f);
    const float decay = soft ? d.Range(18.f, 30.f) : d.Range(35.f, 60.f);
    LowPass tone{soft ? d.Range(0.08f, 0.2f) : d.Range(0.3f, 0.6f)};
    const float toe = d.Range(0.02f, 0.045f);  // heel, then toe
    auto out = Silence(length);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        float env = std::exp(-t * decay);
        // The second strike starts at 0.6 and dies 1.3 times faster. toe is at most 0.045 s and
        // the shortest step 0.07 s, so it always falls inside the buffer.
        if (t > toe) env += 0.6f * std::exp(-(t - toe) * decay * 1.3f);
        out[i] = tone(d.Noise()) * env;
    }
    return out;
}

std::vector<float> Laugh(Dice& d) {
    const int syllables = d.Int(4, 7);
    const float beat = d.Range(0.15f, 0.21f);
    const float pitch = d.Range(170.f, 420.f);
    const float vibrato = d.Range(5.f, 9.f);
    const float fall = d.Range(0.15f, 0.4f);  // a laugh sinks as it runs out of breath
    auto out = Silence(beat * static_cast<float>(syllables) + 0.2f);
    float phase = 0.f;
    LowPass breath{0.3f};
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        const float inBeat = std::fmod(t, beat) / beat;
        // Each syllable is half a sine over the first 65% of its beat, peaking at 0.325, and the
        // rest is a silent gap.
        const float env = inBeat < 0.65f ? std::sin(3.14159f * inBeat / 0.65f) : 0.f;
        // Three factors bend the pitch: the slow fall, a 6% vibrato, and a start 15% sharp that
        // settles within each beat. The longest laugh is about 1.67 s, so even a fall of 0.4
        // leaves a third of the pitch and the frequency stays positive.
        const float f = pitch * (1.f - fall * t) * (1.f + 0.06f * std::sin(kTwoPi * vibrato * t)) *
                        (1.f + 0.15f * (1.f - inBeat));
        // Adding up f / kRate keeps the wave continuous while f changes; working the phase out as
        // f * t would make it jump. The other gliding sounds do the same.
        phase += f / kRate;
        const float voice = Oscillator(Wave::Saw, phase) * 0.6f + Oscillator(Wave::Sine, 2.f * phase) * 0.3f;
        out[i] = (voice + 0.25f * breath(d.Noise())) * env;
    }
    return out;
}

std::vector<float> Loop(Dice& d, bool fire) {
    auto out = Silence(d.Range(3.f, 4.f));
    if (fire) {
        LowPass rumble{d.Range(0.01f, 0.03f)};
        float pop = 0.f;
        for (float& s : out) {
            // Tested per sample, so 0.0009 means about 20 crackles a second. Each then halves
            // roughly every 86 samples, or 4 ms.
            if (d.Unit() < 0.0009f) pop = d.Range(0.4f, 1.f);  // a crackle now and then
            pop *= 0.992f;
            s = 2.5f * rumble(d.Noise()) + pop * d.Noise();
        }
        return out;
    }
    // A little repeating figure: four notes of a chord, one per beat.
    const float root = d.Range(110.f, 260.f);
    // Multiples of the root: 200 Hz gives about 200, 252 and 300, then 400 or 356.
    const float ratios[4] = {1.f, 1.2599f, 1.4983f, d.Unit() < 0.5f ? 2.f : 1.7818f};
    // The range must cover exactly the enumerators of Wave, here and in Tone; a wave added to the
    // enum is not drawn until the 3 is raised.
    const Wave wave = static_cast<Wave>(d.Int(0, 3));
    // Eight beats fill the buffer, so the four notes play twice. MakeSeamless later folds the last
    // tenth of a second over the start, which makes the finished loop that much shorter.
    const float beat = static_cast<float>(out.size()) / kRate / 8.f;
    float phase = 0.f;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        const int note = static_cast<int>(t / beat) % 4;
        phase += root * ratios[note] / kRate;
        out[i] = Oscillator(wave, phase) * std::exp(-std::fmod(t, beat) * 4.f);
    }
    return out;
}

std::vector<float> Blip(Dice& d, float glide) {
    auto out = Silence(d.Range(0.05f, 0.18f));
    const float f = d.Range(600.f, 2000.f);
    const Wave wave = d.Unit() < 0.5f ? Wave::Sine : Wave::Square;
    const float decay = d.Range(20.f, 50.f);
    float phase = 0.f;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        // The pitch moves in a straight line with time: a glide of 0.5 reaches 1.4 times f after
        // 0.1 s. At -0.5 the longest blip, 0.18 s, still ends at 0.28 times f, above zero.
        phase += f * (1.f + glide * t * 8.f) / kRate;
        out[i] = Oscillator(wave, phase) * std::exp(-t * decay);
    }
    return out;
}

std::vector<float> Crash(Dice& d, bool bright) {
    auto out = Silence(d.Range(0.4f, 1.2f));
    const float decay = d.Range(4.f, 9.f);
    const float thump = d.Range(45.f, 110.f);
    // The bright case makes no draw here.
    LowPass body{bright ? 0.9f : d.Range(0.15f, 0.5f)};
    float phase = 0.f, prev = 0.f;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        // The thump slides to half its pitch over the first quarter second, then holds: 100 Hz
        // ends at 50 Hz.
        phase += thump * (1.f - 0.5f * std::min(t * 4.f, 1.f)) / kRate;
        float noise = body(d.Noise());
        if (bright) {  // glass: only the high part, with a few rings
            const float high = noise - prev;
            // prev has to take the filtered noise before the next line overwrites it, or the
            // difference would include the ringing.
            prev = noise;
            noise = high + 0.3f * std::sin(kTwoPi * 3100.f * t) * std::exp(-t * 6.f);
        }
        out[i] = noise * std::exp(-t * decay) + 0.8f * Oscillator(Wave::Sine, phase) * std::exp(-t * 10.f);
    }
    return out;
}

std::vector<float> Creak(Dice& d) {
    auto out = Silence(d.Range(0.5f, 1.2f));
    const float f0 = d.Range(60.f, 200.f);
    const float glide = d.Range(-0.5f, 0.8f);
    const float rough = d.Range(10.f, 30.f);  // stick-slip pulses of a hinge
    LowPass tone{d.Range(0.2f, 0.5f)};
    float phase = 0.f;
    const float length = static_cast<float>(out.size()) / kRate;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        phase += f0 * (1.f + glide * t / length) * (1.f + 0.05f * std::sin(kTwoPi * 3.f * t)) / kRate;
        const float pulses = 0.5f + 0.5f * std::sin(kTwoPi * rough * t);
        // Fades in over 50 ms and out over the last 125 ms. The shortest creak is 0.5 s, so the
        // two never meet.
        const float env = std::min(t * 20.f, 1.f) * std::min((length - t) * 8.f, 1.f);
        out[i] = tone(Oscillator(Wave::Saw, phase) + 0.2f * d.Noise()) * pulses * env;
    }
    return out;
}

std::vector<float> Alarm(Dice& d) {
    auto out = Silence(1.5f);
    const float lo = d.Range(500.f, 800.f), hi = lo * d.Range(1.3f, 1.6f);
    const float rate = d.Range(3.f, 6.f);
    const Wave wave = d.Unit() < 0.5f ? Wave::Square : Wave::Saw;
    float phase = 0.f;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        // Switches between the two pitches: at a rate of 4, each is held for 0.125 s at a time.
        phase += (std::fmod(t * rate, 1.f) < 0.5f ? lo : hi) / kRate;
        out[i] = Oscillator(wave, phase);
    }
    return out;
}

std::vector<float> Voice(Dice& d) {
    auto out = Silence(d.Range(0.5f, 1.2f));
    const float f0 = d.Range(80.f, 220.f);
    const float drop = d.Range(0.2f, 0.5f);
    const float tremolo = d.Range(4.f, 12.f);
    LowPass throat{d.Range(0.1f, 0.3f)};
    float phase = 0.f;
    const float length = static_cast<float>(out.size()) / kRate;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        phase += f0 * (1.f - drop * t / length) / kRate;
        // The tremolo factor swings between 0.5 and 1, so it never silences the voice or flips its
        // sign.
        const float env = std::min(t * 30.f, 1.f) * std::exp(-t * 2.f) * (0.75f + 0.25f * std::sin(kTwoPi * tremolo * t));
        out[i] = throat(Oscillator(Wave::Saw, phase) + 0.3f * d.Noise()) * env;
    }
    return out;
}

std::vector<float> Whistle(Dice& d) {
    auto out = Silence(d.Range(0.6f, 1.0f));
    const float f0 = d.Range(1200.f, 2000.f);
    float phase = 0.f;
    const float length = static_cast<float>(out.size()) / kRate;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        const float u = t / length;  // up, then down: a call
        // The pitch peaks halfway at 1.4 times f0, so 1500 Hz rises to 2100 Hz and comes back.
        phase += f0 * (1.f + 0.4f * std::sin(3.14159f * u)) / kRate;
        out[i] = (Oscillator(Wave::Sine, phase) + 0.05f * d.Noise()) * std::sin(3.14159f * u);
    }
    return out;
}

std::vector<float> Tone(Dice& d) {
    auto out = Silence(d.Range(0.2f, 1.5f));
    const Wave wave = static_cast<Wave>(d.Int(0, 3));
    const float f0 = d.Range(200.f, 900.f);
    const float glide = d.Range(0.5f, 2.f);
    const float noise = d.Range(0.f, 0.3f);
    const float attack = d.Range(0.005f, 0.1f);
    const float length = static_cast<float>(out.size()) / kRate;
    float phase = 0.f;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        // glide is the ratio of the last pitch to the first: 2 ends an octave up, 0.5 an octave
        // down, 1 stays level.
        phase += f0 * std::pow(glide, t / length) / kRate;
        const float env = std::min(t / attack, 1.f) * (1.f - t / length);
        out[i] = (Oscillator(wave, phase) * (1.f - noise) + d.Noise() * noise) * env;
    }
    return out;
}

// Loud enough to hear, with headroom for the mixer to add voices; steady tones
// (sirens) are held down to the loudness of the rest.
void Normalise(std::vector<float>& s) {
    float peak = 0.f;
    double energy = 0.0;
    for (float v : s) {
        peak = std::max(peak, std::fabs(v));
        energy += static_cast<double>(v) * v;
    }
    // Leaves empty or silent buffers alone; past this point neither divisor below is zero.
    if (peak <= 0.f) return;
    const float rms = static_cast<float>(std::sqrt(energy / static_cast<double>(s.size())));
    // The smaller gain wins, so neither limit is passed. A square alarm has peak and rms of 0.7,
    // so it gets 0.3 / 0.7 and ends at 0.3, not 0.8. A short burst with a high peak and little
    // energy is scaled to a peak of 0.8.
    const float gain = std::min(0.8f / peak, 0.3f / rms);
    for (float& v : s) v *= gain;
}

// A few milliseconds in and out, so no sound starts or stops with a click.
void Soften(std::vector<float>& s) {
    // 66 samples in and 220 out at this rate. Capping each at a quarter of the sound keeps the
    // fades apart, and an empty buffer skips both loops.
    const size_t in = std::min<size_t>(s.size() / 4, kRate * 3 / 1000);
    const size_t out = std::min<size_t>(s.size() / 4, kRate * 10 / 1000);
    for (size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

// Folds the tail over the head, so the last sample leads straight into the first.
void MakeSeamless(std::vector<float>& s) {
    const size_t fade = std::min<size_t>(s.size() / 4, kRate / 10);
    const size_t keep = s.size() - fade;
    for (size_t i = 0; i < fade; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(fade);
        // At i = 0 this is exactly s[keep], the sample that used to follow the new last one, so
        // the wrap continues the wave; the head then takes over. The weights add up to 1, so the
        // peak set by Normalise is not exceeded.
        s[i] = s[i] * w + s[keep + i] * (1.f - w);
    }
    s.resize(keep);
}

}  // namespace

Kind KindOf(std::string_view path) {
    const std::string p = Lower(path);
    // The first match wins, so the order of these tests is a priority: "door_loop" is a Loop,
    // "gun_click" a Blip, and "voice/door_open" a Creak. Folder names count too. IsLoop relies on
    // this answer, so the words tested here also decide whether a new template loops or gets a
    // SoundOneShot.
    if (HasAny(p, {"loop", "music"})) return Kind::Loop;
    if (HasAny(p, {"step"})) return Kind::Footstep;
    if (HasAny(p, {"laugh"})) return Kind::Laugh;
    if (HasAny(p, {"svist", "whistle"})) return Kind::Whistle;
    if (HasAny(p, {"alarm", "signal", "electric"})) return Kind::Alarm;
    if (HasAny(p, {"click", "beep", "line", "code", "item", "put", "action", "complete", "bullets", "vending"}))
        return Kind::Blip;
    if (HasAny(p, {"break", "crash", "boom", "explosion", "glass", "hit", "kick", "kill", "shoot", "gun", "drop"}))
        return Kind::Crash;
    if (HasAny(p, {"door", "open", "skrip", "metal", "vorota", "cabinet", "les"})) return Kind::Creak;
    if (HasAny(p, {"voice", "grunt", "hey", "dead", "death", "zombie", "monster", "dog", "drink"})) return Kind::Voice;
    return Kind::Tone;
}

// Case matters here, unlike in KindOf, and UI must be a whole folder name: "UI/click" and
// "menu/UI/click" match, "GUI/click" does not.
bool IsInterface(std::string_view path) { return path.find("/UI/") != std::string_view::npos || path.rfind("UI/", 0) == 0; }

Sound Synthesize(std::string_view path) {
    // Seeded before lowercasing: paths that differ only in case share a kind but draw different
    // values.
    Dice d(path);
    const std::string p = Lower(path);
    Sound sound;
    sound.sampleRate = kRate;
    const Kind kind = KindOf(path);
    // Each Kind needs its own case, since there is no default: one left out would return no
    // samples, and the steps below pass an empty buffer through.
    switch (kind) {
        case Kind::Footstep: sound.samples = Footstep(d, HasAny(p, {"ground", "grass", "earth"})); break;
        case Kind::Laugh: sound.samples = Laugh(d); break;
        case Kind::Loop: sound.samples = Loop(d, HasAny(p, {"fire"})); break;
        case Kind::Blip: sound.samples = Blip(d, HasAny(p, {"red", "dont"}) ? -0.5f : HasAny(p, {"green", "complete"}) ? 0.5f : 0.f); break;
        case Kind::Crash: sound.samples = Crash(d, HasAny(p, {"glass"})); break;
        case Kind::Creak: sound.samples = Creak(d); break;
        case Kind::Alarm: sound.samples = Alarm(d); break;
        case Kind::Voice: sound.samples = Voice(d); break;
        case Kind::Whistle: sound.samples = Whistle(d); break;
        case Kind::Tone: sound.samples = Tone(d); break;
    }
    // Runs before the ends are treated, while the level is still that of the raw sound. Loops skip
    // Soften because fading both ends to zero would leave a dip at every repeat.
    Normalise(sound.samples);
    if (kind == Kind::Loop)
        MakeSeamless(sound.samples);
    else
        Soften(sound.samples);
    return sound;
}

}  // namespace soundsynth
