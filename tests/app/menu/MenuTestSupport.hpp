#pragma once
// A headless window for the whole program, and per test a fresh world on a virtual clock, a
// fresh data folder, a small catalogue written into it and the menu's links to the app set to
// test objects.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "../../engine/app/TempDir.hpp"
#include "app/core/Configs/GameConfig.hpp"
#include "app/core/Struct/Vindel/Categories.hpp"
#include "engine/content/ContentService.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/Window.hpp"

namespace MenuTest {

constexpr int kWidth = 540, kHeight = 960;

Engine::Window& GlWindow();

// Text of a category list and a picture list.
struct CatalogueText {
    std::string tags, data;
};
// Pages "my", "community", "animals" (main), "food"; pictures across them with every mark.
CatalogueText FixtureCatalogue();
// `pages` ordinary pages of `perPage` pictures each (names p<page>_<i>), all shipped.
CatalogueText LargeCatalogue(int pages, int perPage);

// A 2x2 PNG of one colour.
std::string SolidPng(uint8_t r, uint8_t g, uint8_t b, int size = 2);

class Fixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override;
    void TearDown() override;

    // Parses the text, enables every picture that is not online content, as the updater's
    // first pass would, and hands the catalogue to the menu.
    std::shared_ptr<Tintora::Struct::Vindel::Categories> UseCatalogue(const CatalogueText& text);
    // A content service whose shipped root is a folder of this test's data folder.
    Engine::ContentService& UseContent(const std::string& shippedRoot = {});

    // One frame: start, update, late update, end (and a draw when asked).
    void Frame(bool draw = false);
    void RunFrames(int n, bool draw = false);
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 600, bool draw = false);
    // Draws one frame and reads it back.
    Engine::Image Shot();
    void SavePng(const Engine::Image& image, const std::string& name) const;

    // The menu scene built as the app builds it, its pages made from the catalogue.
    void BuildMenu();
    void RaiseFirstPass();

    std::shared_ptr<Engine::VirtualClock> clock;
    std::unique_ptr<TempDir> data;
    std::unique_ptr<Engine::ContentService> content;
    Tintora::Configs::GameConfig config;
    std::shared_ptr<Tintora::Struct::Vindel::Categories> catalogue;
};

}  // namespace MenuTest
