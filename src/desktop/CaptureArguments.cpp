// ffmpeg's arguments for a capture.
#include "desktop/CaptureArguments.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "base/FileSuffix.h"
#include "host/Host.h"

double firstFrameSeconds(double moment, double fps) {
    if (fps <= 0.0 || moment <= 0.0) return std::max(moment, 0.0);
    // A thousandth of a frame absorbs the rounding of a moment that lies on
    // the grid (the show hands over its float show time).
    return std::ceil(moment * fps - 1e-3) / fps;
}

std::vector<std::string> ffmpegArguments(const std::string& file, int width, int height, double fps,
                                         const std::string& audioFile, double audioOffset, unsigned cores,
                                         bool lossless) {
    std::ostringstream rate;
    rate.precision(12);
    rate << fps;
    std::vector<std::string> a = {"ffmpeg", "-hide_banner", "-loglevel", "error", "-nostdin", "-y",
                                  "-f", "rawvideo", "-pix_fmt", "bgr24",
                                  "-video_size", std::to_string(width) + "x" + std::to_string(height),
                                  "-framerate", rate.str(), "-i", "pipe:0"};
    const bool audio = !audioFile.empty();
    if (audio) a.insert(a.end(), {"-i", "file:" + audioFile});
    a.insert(a.end(), {"-map", "0:v:0"});
    if (audio) a.insert(a.end(), {"-map", "1:a:0"});
    const double soundStart = firstFrameSeconds(audioOffset, fps);
    if (audio && soundStart > 0.0) {
        // The soundtrack is decoded from its top and cut at the sample: a
        // seek (-ss) into an MP3 lands without the bytes the frames before
        // lend it, and the first tens of milliseconds come out wrong. Samples
        // count from the first one decoded (the file's first timestamp is
        // the MP3 encoder's delay, not zero).
        std::ostringstream start;
        start.precision(12);
        start << soundStart;
        a.insert(a.end(), {"-filter:a", "asetpts=N/SR/TB,atrim=start=" + start.str() + ",asetpts=PTS-STARTPTS"});
    }
    if (width % 2 != 0 || height % 2 != 0) {
        a.insert(a.end(), {"-vf", "pad=" + std::to_string(width + width % 2) + ":" + std::to_string(height + height % 2)});
    }
    const bool webm = endsWithNoCase(file, kCaptureWebm);
    if (lossless) {
        // The read-back's own RGB, kept to the bit (large files).
        if (webm) {
            a.insert(a.end(), {"-c:v", "libvpx-vp9", "-deadline", "realtime", "-cpu-used", "8", "-row-mt", "1",
                               "-lossless", "1", "-pix_fmt", "gbrp"});
        } else {
            a.insert(a.end(), {"-c:v", "libx264rgb", "-preset", "ultrafast", "-qp", "0", "-pix_fmt", "bgr24"});
        }
    } else if (webm) {
        a.insert(a.end(), {"-c:v", "libvpx-vp9", "-deadline", "realtime", "-cpu-used", "8", "-row-mt", "1",
                           "-b:v", "0", "-crf", "32", "-pix_fmt", "yuv420p"});
    } else {
        a.insert(a.end(), {"-c:v", "libx264", "-preset", "veryfast", "-crf", "18"});
        // On two cores the encoder competes with the show, which keeps both
        // busy, for every cycle: one encoder thread, and no weighted
        // prediction (it only pays in fades), leave the show the most.
        if (cores != 0 && cores <= 2) a.insert(a.end(), {"-threads", "1", "-x264-params", "weightp=0"});
        a.insert(a.end(), {"-pix_fmt", "yuv420p"});
    }
    if (audio) {
        if (webm) {
            a.insert(a.end(), {"-c:a", "libopus", "-b:a", "160k"});
        } else {
            a.insert(a.end(), {"-c:a", "aac", "-b:a", "192k"});
        }
        a.push_back("-shortest");
    }
    // Fragments keep what was written playable if ffmpeg is stopped half-way.
    if (endsWithNoCase(file, kCaptureMp4)) {
        a.insert(a.end(), {"-movflags", "+frag_keyframe+empty_moov+default_base_moof"});
    }
    // "file:" so that a name with a colon or a leading dash is still a file.
    a.push_back("file:" + file);
    return a;
}
