// A colourful plasma from five layers of value noise.
#include "textures/TextureGeneratorFractPlasma.h"

#include <cmath>

#include "base/Random.h"

namespace {
constexpr double kPi = 3.14159265358979323846;

// Nothing is masked here, so each channel must already be 0 to 255 or it would spill into its
// neighbour.
int pack(int r, int g, int b) {
    return (r << 16) | (g << 8) | b;
}
int red(int c) {
    return (c >> 16) & 0xFF;
}
int green(int c) {
    return (c >> 8) & 0xFF;
}
int blue(int c) {
    return c & 0xFF;
}

// The cosine weight of offset n in a cell of size s.
float cosineWeight(int n, float inverseS) {
    // The weight rises from exactly 0 at n = 0 through 0.5 at half the cell. For s = 8 and n = 2
    // the angle is pi / 4 and the weight about 0.146. It stays below 1 because n stops at s - 1;
    // the next cell's own corner takes over there.
    const float fraction = static_cast<float>(n) * inverseS;
    const float angle = static_cast<float>(kPi * static_cast<double>(fraction));
    const float c = static_cast<float>(std::cos(static_cast<double>(angle)));
    return (1.0f - c) * 0.5f;
}
}  // namespace

// The layers and the combined grid get their size only here, and the other methods index them by
// width and height, so those two must keep their values afterwards.
TextureGeneratorFractPlasma::TextureGeneratorFractPlasma() : TextureGenerator(256, 256) {
    for (auto& layer : layers) layer.assign(static_cast<std::size_t>(width) * height, 0);
    combined.assign(static_cast<std::size_t>(width) * height, 0);
}

std::array<int, 256> TextureGeneratorFractPlasma::palette() {
    std::array<int, 256> p{};
    // Three ramps: greys up to 252, then pure blue from 64 to 127, then a bluish ramp from black
    // to (127, 127, 254). Every channel fits a byte, as pack() needs.
    for (int k = 0; k < 64; ++k) p[k] = pack(4 * k, 4 * k, 4 * k);
    for (int k = 64; k < 128; ++k) p[k] = pack(0, 0, k);
    for (int k = 128; k < 256; ++k) {
        const int m = k - 128;
        p[k] = pack(m, m, 2 * m);
    }
    return p;
}

// Works in place: the corners must be seeded before the call, and s must divide the width so that
// the wrapped corners land on seeded elements.
void TextureGeneratorFractPlasma::fillLayer(std::vector<int>& layer, int s) const {
    const float inverseS = 1.0f / static_cast<float>(s);
    // The same s weights serve every cell: worked out once per layer.
    std::vector<float> weights(static_cast<std::size_t>(s));
    for (int n = 0; n < s; ++n) weights[static_cast<std::size_t>(n)] = cosineWeight(n, inverseS);
    const auto at = [&](int row, int column) -> int& { return layer[static_cast<std::size_t>(row) * width + column]; };
    for (int d = 0; d < height; d += s) {
        for (int c = 0; c < width; c += s) {
            // The row wraps by the width too: every plasma is square.
            const int o = at(d, c);
            // The last cell of a row takes its right-hand corners from column 0, which makes the
            // texture tile without a seam. With s = 128, the cell at column 128 reads column (128
            // + 128) % 256 = 0.
            const int u = at(d, (c + s) % width);
            const int v = at((d + s) % width, c);
            const int w = at((d + s) % width, (c + s) % width);
            for (int j = 0; j < s; ++j) {
                const float wj = weights[static_cast<std::size_t>(j)];
                for (int k = 0; k < s; ++k) {
                    const float wk = weights[static_cast<std::size_t>(k)];
                    // The four weights add up to 1, so a blend stays within the range of its
                    // corners. Here j counts columns and k rows, which is why U, the corner to the
                    // right, grows with wj and V, the one below, with wk.
                    const float weightO = (1.0f - wk) * (1.0f - wj);
                    const float weightU = (1.0f - wk) * wj;
                    const float weightV = (1.0f - wj) * wk;
                    const float weightW = wk * wj;
                    const auto blend = [&](int (*channel)(int)) {
                        return static_cast<int>(
                            static_cast<float>(channel(o)) * weightO + static_cast<float>(channel(u)) * weightU +
                            static_cast<float>(channel(v)) * weightV + static_cast<float>(channel(w)) * weightW);
                    };
                    // At j = k = 0 the weights are 1, 0, 0, 0, so the corner is rewritten with its
                    // own value. Cells visited later, the wrapping ones included, therefore still
                    // read the original seeds.
                    at(d + k, c + j) = pack(blend(red), blend(green), blend(blue));
                }
            }
        }
    }
}

void TextureGeneratorFractPlasma::combineLayers() {
    // The weights add up to 31/32, so a channel cannot pass 255 and no clamp is needed.
    static constexpr float kWeights[kLayers] = {1.0f / 32.0f, 1.0f / 16.0f, 1.0f / 8.0f, 1.0f / 4.0f, 1.0f / 2.0f};
    for (std::size_t e = 0; e < combined.size(); ++e) {
        int r = 0;
        int g = 0;
        int b = 0;
        for (int i = 0; i < kLayers; ++i) {
            const int c = layers[i][e];
            // The running sum is truncated after every layer, not once at the end, so the order of
            // the layers affects the result. A channel of 252 in all five runs 7, 22, 53, 116,
            // 242.
            r = static_cast<int>(static_cast<float>(red(c)) * kWeights[i] + static_cast<float>(r));
            g = static_cast<int>(static_cast<float>(green(c)) * kWeights[i] + static_cast<float>(g));
            b = static_cast<int>(static_cast<float>(blue(c)) * kWeights[i] + static_cast<float>(b));
        }
        combined[e] = pack(r, g, b);
    }
}

void TextureGeneratorFractPlasma::generate() {
    const std::array<int, 256> colours = palette();
    for (int i = 0; i < kLayers; ++i) {
        // Cell sizes 8, 16, 32, 64 and 128, all divisors of 256 as the wrapping needs.
        const int s = 8 << i;
        std::vector<int>& layer = layers[i];
        // Columns are the outer loop here, unlike in the final copy. Swapping the loops would hand
        // the same random draws to different corners and change the picture.
        for (int x = 0; x < width; x += s) {
            for (int y = 0; y < height; y += s) {
                // This draw is discarded, yet it advances the generator: each corner uses up two
                // draws, and removing one would shift all the later ones.
                randShow();
                const int kept = randShow();
                layer[static_cast<std::size_t>(y) * width + x] = colours[kept & 0xFF];
            }
        }
        fillLayer(layer, s);
    }
    combineLayers();
    // The final loop writes only R, G and B, so the alpha of 127 comes from here.
    fill(0, 0, 0, 127);
    for (int a = 0; a < height; ++a) {
        for (int x = 0; x < width; ++x) {
            const int c = combined[static_cast<std::size_t>(a) * width + x];
            std::uint8_t* px = pixel(a, x);
            px[0] = static_cast<std::uint8_t>(red(c));
            px[1] = static_cast<std::uint8_t>(green(c));
            px[2] = static_cast<std::uint8_t>(blue(c));
        }
    }
}
