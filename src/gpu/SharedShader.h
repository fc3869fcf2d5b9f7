// Programs that many objects of a kind draw with (every ending's picture,
// every dissolving text's points) are compiled once per GL context and
// shared: each compile costs start-up time and keeps driver memory.
#pragma once

#include <memory>

class Shader;

// The program of these stage texts for the current context, built on first
// use and freed with its last holder. The texts are told apart by address,
// so pass the same static strings every time.
std::shared_ptr<Shader> sharedShader(const char* vertexStage, const char* fragmentStage);
