#pragma once
// Every loaded scene as JSON, for tests and reviewers:
//   {"scenes":[{"name":...,"roots":[OBJECT...]}]}
// OBJECT: {"name","active","rect":[x,y,w,h] (screen pixels, top-left origin, UI objects) or
// "world":[x,y,z] (the others),"components":[class names],"text" (text objects),"children":[...]}.
// The objects that survive scene loads come last, as the scene "DontDestroyOnLoad".
#include <string>

#include <nlohmann/json.hpp>

namespace Engine {

class GameObject;

class SceneDump {
public:
    static nlohmann::ordered_json Build();
    static nlohmann::ordered_json ObjectJson(const GameObject& go);
    // Build() as indented text.
    static std::string Text();
};

}  // namespace Engine
