#include "content/templates/person_template.h"

#include "engine/core/game_object.h"
#include "frame/game_config.h"

namespace templates {

engine::Template Person() {
    return {"Person", [](engine::GameObject& root) { root.tag = GameConfig::PERSONTAG; }};
}

}  // namespace templates
