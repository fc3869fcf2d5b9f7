// Send effects and the master stage of the soundtrack synthesizer.
#include "Mixer.h"

#include "Dsp.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace synth {

// The left line is fed with the mono input and the right line's echo, the right line only with the
// left's. With feedback 0.5 and damp 1, a sample of 1 on both sides returns as 1 on the left after
// one lag, 0.5 on the right after two, 0.25 on the left after three. seconds must cover at least
// one frame, as lag is the modulus below.
void applyPingPongDelay(const Bus& in, Bus& out, double seconds, double feedback, double damp)
{
    const std::size_t lag = static_cast<std::size_t>(seconds * kRate);
    std::vector<double> lineL(lag, 0.0), lineR(lag, 0.0);
    double toneL = 0.0, toneR = 0.0;
    std::size_t pos = 0;
    for (std::size_t i = 0; i < in.frames(); ++i) {
        // Read before written: the slot still holds what was stored lag frames ago.
        const double echoL = lineL[pos];
        const double echoR = lineR[pos];
        // Each repeat loses some top end, like tape.
        toneL += damp * (echoR - toneL);
        toneR += damp * (echoL - toneR);
        lineL[pos] = 0.5 * (in.left[i] + in.right[i]) + feedback * toneL;
        lineR[pos] = feedback * toneR;
        out.add(i, echoL, echoR);
        pos = (pos + 1) % lag;
    }
}

namespace {

class Comb {
public:
    explicit Comb(std::size_t length) : line_(length, 0.0) {}
    double process(double in, double feedback, double damp)
    {
        const double out = line_[pos_];
        // A low-pass inside the loop, so each round comes back darker. damp works the other way
        // round from the delay's: here 0 keeps the highs.
        store_ = out * (1.0 - damp) + store_ * damp;
        line_[pos_] = in + store_ * feedback;
        pos_ = (pos_ + 1) % line_.size();
        return out;
    }

private:
    std::vector<double> line_;
    std::size_t pos_ = 0;
    double store_ = 0.0;
};

class AllPass {
public:
    explicit AllPass(std::size_t length) : line_(length, 0.0) {}
    double process(double in)
    {
        const double buffered = line_[pos_];
        line_[pos_] = in + buffered * 0.5;
        pos_ = (pos_ + 1) % line_.size();
        return buffered - in;
    }

private:
    std::vector<double> line_;
    std::size_t pos_ = 0;
};

// Mutually prime lengths (samples at 44.1 kHz) keep the combs from ringing
// together; the right side adds a fixed spread.
constexpr std::array<std::size_t, 8> kCombs = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<std::size_t, 4> kAllPasses = {556, 441, 341, 225};
constexpr std::size_t kSpread = 23;

// Advances each line by one frame, so it must run once per frame and side.
double runSide(std::vector<Comb>& combs, std::vector<AllPass>& passes, double in, double feedback,
               double damp)
{
    double sum = 0.0;
    for (auto& comb : combs) sum += comb.process(in, feedback, damp);
    for (auto& pass : passes) sum = pass.process(sum);
    return sum;
}

}  // namespace

void applyReverb(const Bus& in, Bus& out, double roomSize, double damp)
{
    std::vector<Comb> combsL, combsR;
    std::vector<AllPass> passesL, passesR;
    for (std::size_t n : kCombs) {
        combsL.emplace_back(n);
        combsR.emplace_back(n + kSpread);
    }
    for (std::size_t n : kAllPasses) {
        passesL.emplace_back(n);
        passesR.emplace_back(n + kSpread);
    }
    // A roomSize of 0 to 1 maps to 0.7 to 0.98. The combs die away only while this stays below 1.
    const double feedback = 0.7 + 0.28 * roomSize;
    for (std::size_t i = 0; i < in.frames(); ++i) {
        // Scaled down because the combs add up: at feedback 0.98 a constant input settles at 50
        // times its level in each of the eight.
        const double mono = 0.015 * (in.left[i] + in.right[i]);
        out.add(i, runSide(combsL, passesL, mono, feedback, damp),
                runSide(combsR, passesR, mono, feedback, damp));
    }
}

// Works in place. The peak is taken after the high-pass, as that changes the levels, and the fades
// come once the gain is known, so they can't affect it. Silence keeps a gain of 1.
MasterStats master(Bus& mix, double peakTarget, double fadeSeconds)
{
    const std::size_t n = mix.frames();
    // One-pole high-pass near 20 Hz against DC and sub-rumble.
    const double r = 1.0 - 2.0 * kPi * 20.0 / kRate;
    for (auto* side : {&mix.left, &mix.right}) {
        double lastIn = 0.0, lastOut = 0.0;
        for (double& s : *side) {
            const double y = s - lastIn + r * lastOut;
            // s refers to the bus itself, so the input is saved before it is overwritten.
            lastIn = s;
            lastOut = y;
            s = y;
        }
    }
    double peak = 0.0;
    for (std::size_t i = 0; i < n; ++i) peak = std::max({peak, std::fabs(mix.left[i]), std::fabs(mix.right[i])});
    // Soft knee above 70 % of the peak: the loudest hits are rounded, not cut.
    const double knee = 0.7 * peak;
    // With a peak of 1 the knee is 0.7: 0.5 is unchanged, 0.85 becomes about 0.839 and 1 becomes
    // about 0.928.
    auto soften = [&](double s) {
        const double a = std::fabs(s);
        if (a <= knee || peak <= 0.0) return s;
        const double over = (a - knee) / (peak - knee);
        const double shaped = knee + (peak - knee) * std::tanh(over);
        return s < 0 ? -shaped : shaped;
    };
    // Measured again, since softening lowers the peak; a gain from the old one would miss
    // peakTarget.
    double softPeak = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        mix.left[i] = soften(mix.left[i]);
        mix.right[i] = soften(mix.right[i]);
        softPeak = std::max({softPeak, std::fabs(mix.left[i]), std::fabs(mix.right[i])});
    }
    const double gain = softPeak > 0.0 ? peakTarget / softPeak : 1.0;
    const std::size_t fadeIn = static_cast<std::size_t>(0.02 * kRate);
    const std::size_t fadeOut = static_cast<std::size_t>(fadeSeconds * kRate);
    for (std::size_t i = 0; i < n; ++i) {
        double g = gain;
        if (i < fadeIn) g *= static_cast<double>(i) / fadeIn;
        // n - i is at least 1, so a fadeOut of zero skips this block and its division.
        if (n - i <= fadeOut) {
            const double x = static_cast<double>(n - i) / fadeOut;  // 1 ... 0
            g *= 0.5 - 0.5 * std::cos(kPi * x);
        }
        mix.left[i] *= g;
        mix.right[i] *= g;
    }
    return {peak, gain};
}

}  // namespace synth
