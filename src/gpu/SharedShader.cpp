// One program per stage pair and context, held weakly so nothing outlives
// the objects that draw with it.
#include "gpu/SharedShader.h"

#include <map>
#include <tuple>

#include "gpu/Draw.h"
#include "gpu/Shader.h"

std::shared_ptr<Shader> sharedShader(const char* vertexStage, const char* fragmentStage) {
    // Program names mean nothing in another context (tests open several).
    using Key = std::tuple<const void*, const char*, const char*>;
    static std::map<Key, std::weak_ptr<Shader>> built;
    const Key key{draw::currentContext(), vertexStage, fragmentStage};
    std::weak_ptr<Shader>& entry = built[key];
    std::shared_ptr<Shader> shader = entry.lock();
    if (!shader) {
        shader = std::make_shared<Shader>(vertexStage, "", fragmentStage);
        entry = shader;
    }
    return shader;
}
