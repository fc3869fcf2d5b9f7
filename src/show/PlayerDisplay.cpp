// The --player's line: when it shows, what it says, and its draw.
#include "show/PlayerDisplay.h"

#include "host/Host.h"
#include "show/Player.h"
#include "show/PlayerLine.h"
#include "show/ShowState.h"

void PlayerDisplay::show() {
    active_ = true;
    waiting_ = true;
}

void PlayerDisplay::draw(const std::string& line, double now, int width, int height) {
    if (!active_) return;
    // A seek's rebuild may take a while: the line's time starts when it is seen.
    if (waiting_) {
        shownAt_ = now;
        waiting_ = false;
    }
    const float opacity = playerLineOpacity(now - shownAt_);
    if (opacity <= 0.0f) {
        active_ = false;
        return;
    }
    // The line's picture is laid out and sent only when its words change.
    if (line != text_) {
        overlay_.setImage(overlayImage(glyphSet(), line));
        text_ = line;
    }
    overlay_.draw(kPlayerLineMargin, kPlayerLineMargin, opacity, width, height);
}

void drawPlayerOverlay() {
    ShowState& s = show();
    if (!s.display || !s.display->active()) return;
    const PlayerMoment& m = s.display->moment;
    const std::string line = playerLine(m.scene, s.table[static_cast<std::size_t>(m.scene)].name, m.sceneSeconds,
                                        m.showSeconds, playerLength(), s.paused);
    s.display->draw(line, s.wallClock(), hostWindowWidth(), hostWindowHeight());
}
