/*
 * Turns the loaded scenes into an ordered JSON tree and prints it. Text calls Build, which makes
 * one entry for each scene through SceneJson; ObjectJson then recurses down the transforms'
 * children. The caller filters out null and dead objects before each call to ObjectJson, which
 * does not test its own argument.
 */
#include "engine/app/SceneDump.hpp"

#include <cmath>

#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

namespace Engine {
namespace {
// Three decimals are enough for pixels and world units, and print as a person would write
// them: 12 rather than 12.0, 0.1 rather than 0.10000000149011612.
nlohmann::ordered_json Tidy(float v) {
    double r = std::round(static_cast<double>(v) * 1000.0) / 1000.0;
    // Whole values become integers so that they print without ".0": 12.0004 rounds to 12.0 and
    // gives 12. The 1e15 bound keeps the cast within range; infinity and NaN stay doubles.
    if (std::isfinite(r) && r == std::trunc(r) && std::fabs(r) < 1e15) return static_cast<long long>(r);
    return r;
}

nlohmann::ordered_json SceneJson(const std::string& name, const std::vector<GameObject*>& roots) {
    nlohmann::ordered_json s;
    s["name"] = name;
    // Set before the loop, so a scene without live roots still has an empty array.
    s["roots"] = nlohmann::ordered_json::array();
    for (GameObject* g : roots)
        if (g && g->IsAlive()) s["roots"].push_back(SceneDump::ObjectJson(*g));
    return s;
}
}  // namespace

nlohmann::ordered_json SceneDump::ObjectJson(const GameObject& go) {
    nlohmann::ordered_json o;
    o["name"] = go.name();
    o["active"] = go.activeInHierarchy();
    Transform* t = go.transform();
    Rect r;
    if (t && t->ScreenRect(r)) {
        // ScreenRect measures y from the bottom. On a 1080 pixel screen, y 100 with height 50
        // gives a top of 930.
        float top = static_cast<float>(Screen::height()) - (r.y + r.height);
        o["rect"] = {Tidy(r.x), Tidy(top), Tidy(r.width), Tidy(r.height)};
    } else if (t) {
        Vector3 p = t->position();
        o["world"] = {Tidy(p.x), Tidy(p.y), Tidy(p.z)};
    }
    auto comps = nlohmann::ordered_json::array();
    std::optional<std::string> text;
    std::vector<std::pair<std::string, std::string>> fields;
    for (auto& c : go.components()) {
        if (!c || !c->IsAlive()) continue;
        comps.push_back(std::string(c->TypeName()));
        // The first component with text wins; fields are still gathered from each live component.
        if (!text) text = c->DumpText();
        c->DumpFields(fields);
    }
    o["components"] = std::move(comps);
    if (text) o["text"] = *text;
    // A field cannot replace a key written above, and of two fields with the same key the first
    // stays.
    for (auto& [key, value] : fields)
        if (!o.contains(key)) o[key] = value;
    auto children = nlohmann::ordered_json::array();
    if (t)
        for (Transform* c : t->children())
            if (c && c->gameObject() && c->gameObject()->IsAlive()) children.push_back(ObjectJson(*c->gameObject()));
    o["children"] = std::move(children);
    return o;
}

nlohmann::ordered_json SceneDump::Build() {
    World& w = World::Get();
    nlohmann::ordered_json scenes = nlohmann::ordered_json::array();
    for (Scene* s : w.LoadedScenes())
        if (s) scenes.push_back(SceneJson(s->name(), s->GetRootGameObjects()));
    Scene* survivors = w.SurvivorScene();
    scenes.push_back(
        SceneJson("DontDestroyOnLoad", survivors ? survivors->GetRootGameObjects() : std::vector<GameObject*>{}));
    nlohmann::ordered_json doc;
    doc["scenes"] = std::move(scenes);
    return doc;
}

std::string SceneDump::Text() {
    // Names come from code and data; a stray byte must not stop the dump.
    return Build().dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace Engine
