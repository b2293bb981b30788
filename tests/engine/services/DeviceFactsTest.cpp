/*
 * Checks that the device facts follow their live sources: the version text against uname(), the
 * size and safe area against Screen and UI::SafeArea, and the tablet flag from option parsing
 * through to a started AppHost. Screen size and insets are static state shared by the whole
 * process.
 */
#include "engine/services/DeviceFacts.hpp"

#include <gtest/gtest.h>
#include <sys/utsname.h>

#include "ServicesTestSupport.hpp"
#include "engine/app/AppHost.hpp"
#include "engine/app/AppOptions.hpp"
#include "engine/core/Application.hpp"
#include "engine/ui/SafeArea.hpp"

using namespace Engine;

namespace {

TEST(DeviceFacts, SystemVersionIsTheKernelsNameReleaseAndMachine) {
    utsname u{};
    ASSERT_EQ(::uname(&u), 0);
    EXPECT_EQ(DeviceFacts::SystemVersion(), std::string(u.sysname) + " " + u.release + " " + u.machine);
}

TEST(DeviceFacts, ScreenAndSafeAreaFollowTheWindow) {
    Screen::SetSize(1080, 1920, 420.0f);
    EXPECT_EQ(DeviceFacts::screenWidth(), 1080);
    EXPECT_EQ(DeviceFacts::screenHeight(), 1920);
    EXPECT_FLOAT_EQ(DeviceFacts::dpi(), 420.0f);
    EXPECT_EQ(DeviceFacts::SafeArea(), Rect(0, 0, 1080, 1920));
    Screen::SetSize(540, 960);
    EXPECT_EQ(DeviceFacts::SafeArea(), Rect(0, 0, 540, 960));
    UI::SafeArea::SetInsets(0, 80, 0, 40);  // a notch on top, a home bar below
    // Rect counts y from the bottom, so the lower inset of 40 becomes y = 40, and the height is
    // 960 - 80 - 40 = 840.
    EXPECT_EQ(DeviceFacts::SafeArea(), Rect(0, 40, 540, 840));
    UI::SafeArea::Reset();
}

TEST(DeviceFacts, TabletOptionIsAFlag) {
    AppOptions o;
    std::string error;
    ASSERT_TRUE(AppOptions::Parse({}, o, error));
    EXPECT_FALSE(o.tablet);
    ASSERT_TRUE(AppOptions::Parse({"--tablet", "--headless"}, o, error)) << error;
    EXPECT_TRUE(o.tablet);
    // The flag takes no value: the = form fails to parse instead of being read as true.
    EXPECT_FALSE(AppOptions::Parse({"--tablet=yes"}, o, error));
    EXPECT_NE(AppOptions::Usage().find("--tablet"), std::string::npos);
}

TEST(DeviceFacts, TabletOverrideComesFromTheRunningAppsOptions) {
    ServicesTest::TempFolder tmp;
    std::string error;
    AppOptions options;
    ASSERT_TRUE(AppOptions::Parse({"--tablet", "--headless", "--data-dir", tmp / "data"}, options, error)) << error;
    AppSetup setup;
    setup.scenes.emplace_back("Empty", [](Scene&) {});
    setup.firstScene = "Empty";
    AppHost host;
    ASSERT_EQ(host.Start(options, setup), 0);
    EXPECT_TRUE(DeviceFacts::isTabletOverride());
    // Holds only while no insets are set, which is why the window test calls Reset() before it
    // ends.
    EXPECT_EQ(DeviceFacts::SafeArea(), Rect(0, 0, Screen::width(), Screen::height()));
    host.Finish();
}

}  // namespace
