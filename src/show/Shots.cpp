// Pictures of chosen frames, read back before the swap and written as PNG.
#include "show/Shots.h"

#include <stb/stb_image_write.h>

#include <iostream>

#include "host/Host.h"

bool writePngBottomUp(const std::string& path, int width, int height, const std::uint8_t* rgb) {
    const int stride = width * 3;
    // A negative stride walks GL's bottom-up rows from the top.
    const std::uint8_t* top = rgb + static_cast<std::size_t>(stride) * static_cast<std::size_t>(height - 1);
    return stbi_write_png(path.c_str(), width, height, 3, top, -stride) != 0;
}

ShotTaker::ShotTaker(std::vector<ShotRequest> requests)
    : requests_(std::move(requests)), done_(requests_.size(), false), pending_(requests_.size()) {}

void ShotTaker::prepare(int width, int height) {
    if (pending_ > 0) pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
}

bool ShotTaker::takeDue(int drawnScene, double sceneSeconds, double showSeconds, int width, int height) {
    if (pending_ == 0) return true;
    bool ok = true;
    bool readThisFrame = false;
    for (std::size_t i = 0; i < requests_.size(); ++i) {
        if (done_[i]) continue;
        const ShotRequest& shot = requests_[i];
        const bool due = shot.scene < 0 ? showSeconds >= shot.seconds
                                        : drawnScene == shot.scene && sceneSeconds >= shot.seconds;
        if (!due) continue;
        if (!readThisFrame) {
            // Only if the window was resized since prepare().
            pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
            hostReadPixels(HostBuffer::Back, width, height, pixels_.data());
            readThisFrame = true;
        }
        done_[i] = true;
        --pending_;
        if (!writePngBottomUp(shot.file, width, height, pixels_.data())) {
            std::cerr << "velmorante: --shot: cannot write " << shot.file << '\n';
            ok = false;
        }
    }
    return ok;
}

void ShotTaker::reportMissed() const {
    for (std::size_t i = 0; i < requests_.size(); ++i) {
        if (done_[i]) continue;
        const ShotRequest& shot = requests_[i];
        std::cerr << "velmorante: --shot: the show ended before ";
        if (shot.scene >= 0) std::cerr << "scene " << shot.scene << " reached ";
        std::cerr << shot.seconds << " s; " << shot.file << " was not written\n";
    }
}
