#pragma once
// Sets the app's language from a drop-down list of the nine languages a user can pick.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Dropdown.hpp"

class LanguageSwitcher : public Engine::Component {
    ENGINE_COMPONENT(LanguageSwitcher)
public:
    static constexpr int kLanguageCount = 9;

    Engine::Ref<Engine::UI::Dropdown> dropdown;

    // Bound to the drop-down's change; reads the drop-down's own value, not the argument.
    void OnLanguageChanged(int index);

    // The language of a drop-down value; empty for a value with none.
    static std::string LanguageOf(int value);
    // The drop-down value of a language; -1 for one the list does not offer.
    static int ValueOf(const std::string& language);

    void VisitReferences(Engine::ReferenceVisitor& visit) override { visit(dropdown); }
};
