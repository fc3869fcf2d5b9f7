// Programs built from data files: the file reading, and --watch's memory
// of them (the programs alive, the last good texts per path).
#include "gpu/ShaderFiles.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "base/DataFiles.h"
#include "gpu/Shader.h"

namespace {
// --watch's memory of the file-built programs: those alive, and per path
// the text that last built.
std::vector<Shader*>& fileBuilt() {
    // The list owns nothing: the file constructor adds a program and its destructor takes it out
    // through forgetFileBuiltShader, so no pointer here outlives its program.
    static std::vector<Shader*> list;
    return list;
}
bool keepingGoodTexts = false;
std::map<std::string, std::string>& lastGoodTexts() {
    static std::map<std::string, std::string> texts;
    return texts;
}

}  // namespace

void keepShaderTextsAsGood(const std::string& vertexPath, const std::string& vertexText,
                           const std::string& fragmentPath, const std::string& fragmentText) {
    if (!keepingGoodTexts) return;
    // Kept per path, not per pair: when two programs share a vertex file, the entry holds the text
    // of whichever built last.
    lastGoodTexts()[vertexPath] = vertexText;
    lastGoodTexts()[fragmentPath] = fragmentText;
}

void forgetFileBuiltShader(const Shader* shader) { std::erase(fileBuilt(), shader); }

Shader::Shader(const std::string& vertexFile, const std::string& fragmentFile)
    : vertexPath_(dataFilePath(vertexFile)), fragmentPath_(dataFilePath(fragmentFile)) {
    fileBuilt().push_back(this);
    noteDataFileRead(vertexPath_);
    noteDataFileRead(fragmentPath_);
    std::string vertexText;
    std::string fragmentText;
    // A failed read does not stop the constructor: both texts are then empty, and the build fails
    // later or falls back below.
    const bool read = readFiles(vertexText, fragmentText);
    // The GL log names no file: say which pair it was about.
    failurePrefix_ = vertexPath_ + ", " + fragmentPath_ + ":\n";
    if (!keepingGoodTexts) {
        build(vertexText, "", fragmentText);
        return;
    }
    const auto& good = lastGoodTexts();
    const auto goodVertex = good.find(vertexPath_);
    const auto goodFragment = good.find(fragmentPath_);
    const bool goodKnown = goodVertex != good.end() && goodFragment != good.end();
    // Held until check() learns the verdict and passes them to keepShaderTextsAsGood.
    vertexText_ = vertexText;
    fragmentText_ = fragmentText;
    build(vertexText, "", fragmentText);
    // With nothing to fall back on, or texts equal to the good ones, the verdict can wait for
    // check() as usual. Only changed or unread files pay for asking the driver at once.
    if (!goodKnown || (read && vertexText == goodVertex->second && fragmentText == goodFragment->second)) return;
    // Texts that never built here: their verdict now, while the good ones
    // are at hand, rather than a failure that would end the show.
    const std::string failure = buildFailure();
    if (failure.empty()) return;
    std::cout << failure << "Building " << vertexPath_ << ", " << fragmentPath_ << " from their last good texts\n"
              << std::flush;
    // build() adds this program to the unchecked list and overwrites the GL names, so the failed
    // build must be deleted and taken off the list first.
    discardBuild();
    // These replace the broken texts, so that check() records the ones that were really built.
    vertexText_ = goodVertex->second;
    fragmentText_ = goodFragment->second;
    build(vertexText_, "", fragmentText_);
}

bool Shader::readFiles(std::string& vertexText, std::string& fragmentText) const {
    try {
        std::ifstream vertexStream;
        std::ifstream fragmentStream;
        // With these masks a file that does not open throws and lands in the catch below. An empty
        // file does not: the copy only sets the fail bit of the string stream, which has no mask,
        // so it reads as an empty text.
        vertexStream.exceptions(std::ifstream::failbit | std::ifstream::badbit);
        fragmentStream.exceptions(std::ifstream::failbit | std::ifstream::badbit);
        vertexStream.open(vertexPath_);
        fragmentStream.open(fragmentPath_);
        std::stringstream vertexBuffer;
        std::stringstream fragmentBuffer;
        vertexBuffer << vertexStream.rdbuf();
        fragmentBuffer << fragmentStream.rdbuf();
        vertexStream.close();
        fragmentStream.close();
        vertexText = vertexBuffer.str();
        fragmentText = fragmentBuffer.str();
        return true;
    } catch (const std::ios_base::failure& e) {
        std::cout << "ERROR::SHADER::FILE_NOT_SUCCESFULLY_READ: " << vertexPath_ << ", " << fragmentPath_ << ": "
                  << e.what() << '\n';
        vertexText.clear();
        fragmentText.clear();
        return false;
    }
}

bool Shader::reloadFiles(std::string& failure) {
    std::string vertexText;
    std::string fragmentText;
    if (!readFiles(vertexText, fragmentText)) {
        failure = failurePrefix_ + "cannot be read\n";
        return false;
    }
    // The running program is replaced only if the new one links, so a broken file leaves it
    // drawing.
    return rebuild(vertexText, fragmentText, failure);
}

void keepLastGoodShaderTexts(bool keep) {
    keepingGoodTexts = keep;
    if (!keep) lastGoodTexts().clear();
}

bool knownShaderFile(const std::string& path) {
    // The kept texts cover files whose programs are gone by now, the list those whose program has
    // not built yet.
    if (lastGoodTexts().count(path) > 0) return true;
    return std::any_of(fileBuilt().begin(), fileBuilt().end(), [&](const Shader* shader) {
        return shader->vertexPath() == path || shader->fragmentPath() == path;
    });
}

// Returns a copy of the list, so programs may come and go while the caller walks it, but a pointer
// in it dangles once its program is destroyed.
std::vector<Shader*> fileBuiltShaders() { return fileBuilt(); }

