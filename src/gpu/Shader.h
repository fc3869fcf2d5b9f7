// A GL program built from source texts or from a pair of shader files, with
// by-name uniform setters. The driver's verdict on the build is asked for
// only when the program is first used or checked: a browser compiles in a
// process of its own, and the show's build goes on meanwhile instead of
// waiting for each compile in turn. A stage that failed to compile or a
// program that failed to link throws LoadFailure then, with the GL log and
// the verdict. For the same reason a uniform set before the program's first
// use is held and sent at that use: its location is known only once the
// link is done.
#pragma once

#include "gpu/Gl.h"

#include <functional>
#include <string>
#include <vector>

#include "base/Math.h"

class Shader {
public:
    // Builds from texts; an empty vertex or geometry text skips that stage.
    Shader(const std::string& vertexSource, const std::string& geometrySource, const std::string& fragmentSource);
    // Reads both data files whole (at dataFilePath, vertex first), then builds
    // without a geometry stage; a failure's message starts with both paths.
    // With the last good texts kept (keepLastGoodShaderTexts), texts that do
    // not build are printed as a failure would be and the files' last good
    // texts build instead.
    Shader(const std::string& vertexFile, const std::string& fragmentFile);
    // Deletes the program and any stage still held (with the context it was
    // built in current).
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    // Asks the driver how the build went, the first time; throws LoadFailure
    // if it failed (every time). A good program lets its stages go.
    void check() const;

    // Checks first; the first use sends the uniforms held until then, in the
    // order they were set.
    void use() const;

    // Before the first use, each setter holds its value for that use. After
    // it, each sets the uniform in the current program, which must be this
    // one, looking its location up on every call. Unknown names do nothing.
    void setInt(const char* name, int value) const;
    void setFloat(const char* name, float value) const;
    void setVec2(const char* name, const Vec2& value) const;
    void setVec3(const char* name, const Vec3& value) const;
    void setMat4(const char* name, const Mat4& value) const;
    void setFloatArray(const char* name, int count, const float* values) const;

    // The paths a file-built program was read from; empty for texts.
    const std::string& vertexPath() const { return vertexPath_; }
    const std::string& fragmentPath() const { return fragmentPath_; }

    // Builds the program again from these texts and waits for the driver's
    // verdict. On success the new program takes the old one's place in this
    // object, holding every active uniform's value the old one held (or,
    // before the first use, what is held for it), and the old one is
    // deleted. On failure nothing changes, and `failure` gets the message a
    // failed build throws.
    bool rebuild(const std::string& vertexSource, const std::string& fragmentSource, std::string& failure);
    // A file-built program's files read again and rebuilt from; false,
    // changing nothing, if they cannot be read (after the line that says so)
    // or do not build.
    bool reloadFiles(std::string& failure);

    GLuint program = 0;
    GLuint vertexShader = 0;
    GLuint geometryShader = 0;
    GLuint fragmentShader = 0;

private:
    void build(const std::string& vertexSource, const std::string& geometrySource, const std::string& fragmentSource);
    void deleteStages() const;
    std::string buildFailure() const;
    // Drops the program and stages built, unchecked (for a build again).
    void discardBuild();
    // Sends at the uniform's location now, or holds until the first use.
    template <typename Send>
    void setUniform(const char* name, Send send) const;

    struct HeldUniform {
        std::string name;
        std::function<void(GLint)> send;
    };

    // Reads both files; false after the message the program has always
    // printed for a file it cannot read.
    bool readFiles(std::string& vertexText, std::string& fragmentText) const;

    std::string vertexPath_;
    std::string fragmentPath_;
    // The texts of a file-built program while their last good texts are
    // kept, until the build's verdict makes them the last good ones.
    mutable std::string vertexText_;
    mutable std::string fragmentText_;
    std::string failurePrefix_;  // names the files a failure is about
    mutable bool checked_ = false;  // and the stages let go
    mutable std::string failure_;  // the thrown message; empty for a good build
    mutable bool used_ = false;
    mutable std::vector<HeldUniform> held_;
};

// --watch: from now on the texts of every file-built program that builds
// are kept per path, so that a file saved broken never ends the show: a
// program built again from it builds from its last good texts. False
// forgets them and ends that.
void keepLastGoodShaderTexts(bool keep);

// Whether `path` is a shader file a program was built from while the last
// good texts are kept.
bool knownShaderFile(const std::string& path);

// The file-built programs alive now, oldest first.
std::vector<Shader*> fileBuiltShaders();

// Checks every program built and not checked yet, in the order they were
// built; throws the first failure (see Shader::check).
void checkShaders();

// The same shader text as GLSL ES 3.00 (what WebGL 2 compiles): the version
// line becomes "#version 300 es", extensions only the desktop has are
// dropped, float and int get high precision, and a #line directive keeps the
// numbers in compile logs those of the original text. An empty text stays
// empty (and still fails to compile). No GL involved.
std::string glslEsSource(const std::string& source);
