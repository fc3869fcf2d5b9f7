/*
 * Turns the desktop's command line into an Options value. CLI11 splits the words, writes help and
 * version text and fills local variables; the values go on as plain text to applyOption, so syntax
 * lives here and the meaning of a value in the option rules. After each value has passed alone,
 * checkOptionsTogether looks at the combination, and only then is the capture's default step
 * filled in. The first failure of any stage ends the work with one line on stderr and exitStatus
 * 2, so a caller must look at exitStatus before using the options.
 */
#include "show/CommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>

#include "host/Host.h"
#include "show/OptionRules.h"

ParsedOptions parseOptions(int argc, const char* const* argv, int sceneCount) {
    ParsedOptions result;
    Options& o = result.options;
    CLI::App app{"Velmorante: a self-running real-time audiovisual show.\n"
                 "Without options it asks for the display mode and plays in real time.",
                 "velmorante"};
    app.set_version_flag("--version", std::string("velmorante ") + VELMORANTE_VERSION);

    // CLI11 keeps references to these variables and writes them during app.parse, so they must
    // live as long as app is parsed. Numbers other than the mode stay strings, which leaves their
    // parsing and the wording of refusals to the rules.
    int mode = 0;
    std::string fps;
    std::string until;
    std::string size;
    std::string from;
    std::string capture;
    std::vector<std::string> shots;
    bool stats = false;
    bool player = false;
    bool watch = false;
    bool timeline = false;
    app.add_option("--mode", mode, "Display mode without the menu: 1 full screen, 2 1024x720, 3 640x480")
        ->check(CLI::IsMember({1, 2, 3}))
        ->option_text("1|2|3");
    app.add_option("--fixed-step", fps, "Fixed-step clock: every frame advances show time by 1/FPS s")
        ->option_text("FPS");
    // A vector option would otherwise take all the words that follow it. With extra arguments off,
    // each --shot takes exactly one value and is repeated for more pictures.
    app.add_option("--shot", shots, "Write the frame reaching SECONDS (show time, or SCENE's own time) as PNG")
        ->option_text("[SCENE@]SECONDS:FILE.png")
        ->allow_extra_args(false);
    app.add_option("--until", until,
                   "End the show in order once show time reaches SECONDS, or before the first frame at the "
                   "moment SCENE@SECONDS (SECONDS of SCENE's own time, its ending included)")
        ->option_text("SECONDS|SCENE@SECONDS");
    app.add_flag("--stats", stats, "At exit, print frame-time statistics per scene");
    app.add_option("--capture", capture,
                   "Encode the show (fixed step, 60 FPS by default) with its soundtrack into FILE "
                   "(" + captureEndingsText() + ") through ffmpeg")
        ->option_text("FILE");
    app.add_option("--size", size, "A window of this size in place of the mode's")->option_text("WxH");
    app.add_option("--from", from,
                   "Start the show at scene SCENE (0-5), or SECONDS into it (its ending included), and at "
                   "the same place in the soundtrack. At a fixed step the frames are those a whole run "
                   "shows from that moment on, byte for byte; in real time the show goes on from the "
                   "state a 60-FPS fixed-step run has there. Show time (--shot, --until) counts from the "
                   "first frame played")
        ->option_text("SCENE[@SECONDS]");
    app.add_flag("--player", player,
                 "Keys of a player: space pauses and resumes, Left and Right seek 5 s, Home goes to the "
                 "start, Page Up and Page Down to the previous and next scene (not with --capture, whose sound a "
                 "seek would leave behind)");
    app.add_flag("--watch", watch,
                 "Reload the show's data files (shaders, pictures, glyphs) when they are saved, and show the "
                 "change at the moment on screen, paused or playing; a broken file is reported and the show goes "
                 "on as it was (implies --player)");
    app.add_flag("--timeline", timeline,
                 "Print each scene's index, start and length (with its ending) in seconds, and exit; with "
                 "--fixed-step, also the number of its first frame at that step");
    // The desktop's main acts on it before the show starts; here it is only
    // accepted and described.
    bool ownFolder = false;
    app.add_flag("--own-folder", ownFolder,
                 "Work in a folder of its own, $XDG_STATE_HOME/velmorante (~/.local/state/velmorante), made if "
                 "missing: the build logs go there and data files there override the installed ones (the "
                 "desktop entry starts the show so)");
    if (*hostOptionsHelp() != '\0') app.footer(hostOptionsHelp());

    try {
        // CLI11 reports help and version by exception too, and both types derive from ParseError.
        // Their handlers must stand before the general one, or --help would end as bad use with
        // status 2.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // app.exit prints the help text and returns the status for it, 0.
        result.exitStatus = app.exit(e);
        return result;
    } catch (const CLI::CallForVersion& e) {
        result.exitStatus = app.exit(e);
        return result;
    } catch (const CLI::ParseError& e) {
        std::string message = e.what();
        // CLI11's messages can span several lines; the breaks become spaces to keep the one-line
        // form.
        std::replace(message.begin(), message.end(), '\n', ' ');
        std::cerr << "velmorante: " << message << " (see --help)\n";
        result.exitStatus = 2;
        return result;
    }

    // CLI11 has checked the mode already, in its own words; the rules check
    // every other value, in this order.
    std::vector<std::pair<const char*, std::string>> given;
    // count tells a given option from an absent one. Without it an absent --mode would send its
    // initial 0 to applyMode, which refuses it.
    if (app.count("--mode") > 0) given.emplace_back("mode", std::to_string(mode));
    if (app.count("--fixed-step") > 0) given.emplace_back("fixed-step", fps);
    if (app.count("--until") > 0) given.emplace_back("until", until);
    for (const auto& shot : shots) given.emplace_back("shot", shot);
    if (app.count("--size") > 0) given.emplace_back("size", size);
    if (app.count("--from") > 0) given.emplace_back("from", from);
    if (app.count("--capture") > 0) given.emplace_back("capture", capture);
    if (stats) given.emplace_back("stats", "");
    if (player) given.emplace_back("player", "");
    if (watch) given.emplace_back("watch", "");
    // Stops at the first refusal, in the order of the list and not of the command line: "--size
    // 0x5 --fixed-step 0" reports fixed-step alone.
    for (const auto& [name, value] : given) {
        std::string error;
        if (!applyOption(o, sceneCount, name, value, error)) {
            std::cerr << "velmorante: --" << name << ": " << error << '\n';
            result.exitStatus = 2;
            return result;
        }
    }
    std::string name;
    std::string error;
    if (!checkOptionsTogether(o, name, error)) {
        std::cerr << "velmorante: --" << name << ": " << error << '\n';
        result.exitStatus = 2;
        return result;
    }
    // 0.0 can only mean that no step was given, as the rule for fixed-step refuses 0. A capture
    // with --fixed-step 30 therefore keeps 30.
    if (!o.captureFile.empty() && o.fixedStepFps == 0.0) o.fixedStepFps = 60.0;
    // The timeline flag has no option rule, so it is copied directly.
    o.timeline = timeline;
    return result;
}
