// Pictures of chosen frames, read back before the swap and written as PNG.
#include "show/Shots.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <iostream>
#include <optional>
#include <sstream>

#include "host/Host.h"

bool writePngBottomUp(const std::string& path, int width, int height, const std::uint8_t* rgb) {
    const int stride = width * 3;
    // A negative stride walks GL's bottom-up rows from the top.
    const std::uint8_t* top = rgb + static_cast<std::size_t>(stride) * static_cast<std::size_t>(height - 1);
    return stbi_write_png(path.c_str(), width, height, 3, top, -stride) != 0;
}

std::string unreachableShot(const Options& options, const FrameGrid& grid, std::int64_t first,
                            std::int64_t untilFrame) {
    // Show time in a frame, as the frame loop reads it: since the first frame played.
    const auto showSeconds = [&](std::int64_t f) {
        return static_cast<double>(secondsBetween(grid.timeOf(first), grid.timeOf(f)));
    };
    // The show's last scene draws its ending's last call, and the shots due
    // then are taken, in the frame after the last one presented.
    const std::int64_t end = grid.lastFrame() + 1;
    // The first frame from `first` on whose show time reaches `seconds`, if the show has it.
    const auto frameAtShowTime = [&](double seconds) -> std::optional<std::int64_t> {
        for (std::int64_t f = first; f <= end; ++f) {
            if (showSeconds(f) >= seconds) return f;
        }
        return std::nullopt;
    };
    // A plain --until ends the run after the frame that reaches it, shots of that frame taken.
    std::int64_t last = untilFrame >= 0 ? untilFrame - 1 : end;
    if (options.until && options.untilScene < 0) last = std::min(last, frameAtShowTime(*options.until).value_or(last));
    for (const ShotRequest& shot : options.shots) {
        const std::optional<std::int64_t> frame =
            shot.scene >= 0 ? grid.frameAt(shot.scene, shot.seconds) : frameAtShowTime(shot.seconds);
        if (frame && *frame <= last) continue;
        std::ostringstream reason;
        if (shot.scene >= 0) reason << "scene " << shot.scene << " at ";
        reason << shot.seconds << " s can never be taken: ";
        if (!frame && shot.scene >= 0) {
            reason << "the scene ends before";
        } else if (!frame || (untilFrame < 0 && !options.until)) {
            reason << "the show ends before";
        } else {
            reason << "the run ends before, at --until ";
            if (options.untilScene >= 0) reason << options.untilScene << '@';
            reason << *options.until;
        }
        return reason.str();
    }
    return {};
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
