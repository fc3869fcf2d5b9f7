// Between the two halves of Shader: what the program's own build tells the
// file-built side (gpu/ShaderFiles.cpp) about its programs.
#pragma once

#include <string>

class Shader;

// These texts built: with the last good texts kept, they are those now.
void keepShaderTextsAsGood(const std::string& vertexPath, const std::string& vertexText,
                           const std::string& fragmentPath, const std::string& fragmentText);
// A file-built program going away.
void forgetFileBuiltShader(const Shader* shader);
