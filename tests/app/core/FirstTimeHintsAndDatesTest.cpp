// The small run-wide helpers: dates from text, the gallery width fixed by its first user, and
// the first-time hints of the menu and the colouring screen.
#include <gtest/gtest.h>

#include "app/core/Utils/ColoringUtils.hpp"
#include "app/core/Utils/DateTimeUtils.hpp"
#include "app/core/Utils/GeoData.hpp"
#include "app/core/Utils/InGameConsts.hpp"
#include "app/core/Utils/MenuUtils.hpp"
#include "engine/storage/JsonSerializer.hpp"
#include "tests/app/core/CoreTestSupport.hpp"

using namespace Tintora::Utils;
using Engine::DateTime;

namespace {

struct UsCase {
    const char* text;
    bool ok;
    int year, month, day, hour, minute, second;
};

class UsDates : public ::testing::TestWithParam<UsCase> {};

}  // namespace

TEST_P(UsDates, ReadAsTheUsCultureWritesThem) {
    const UsCase c = GetParam();
    DateTime d;
    d.year = 1999;
    EXPECT_EQ(DateTimeUtils::TryParseAsUS(c.text, d), c.ok);
    if (!c.ok) {
        EXPECT_EQ(d.year, 1999) << "left alone";
        return;
    }
    EXPECT_EQ(d.year, c.year);
    EXPECT_EQ(d.month, c.month);
    EXPECT_EQ(d.day, c.day);
    EXPECT_EQ(d.hour, c.hour);
    EXPECT_EQ(d.minute, c.minute);
    EXPECT_EQ(d.second, c.second);
}

INSTANTIATE_TEST_SUITE_P(Texts, UsDates,
                         ::testing::Values(UsCase{"1/5/2027", true, 2027, 1, 5, 0, 0, 0},  // month first
                                           UsCase{"12/31/2026 11:59:58 PM", true, 2026, 12, 31, 23, 59, 58},
                                           UsCase{"1/5/2027 12:15 AM", true, 2027, 1, 5, 0, 15, 0},
                                           UsCase{"1/5/2027 17:30:05", true, 2027, 1, 5, 17, 30, 5},
                                           UsCase{"January 5, 2027", true, 2027, 1, 5, 0, 0, 0},
                                           UsCase{"Feb 29, 2028", true, 2028, 2, 29, 0, 0, 0},
                                           UsCase{"2027-01-05T17:30:05", true, 2027, 1, 5, 17, 30, 5},
                                           UsCase{"2/29/2027", false, 0, 0, 0, 0, 0, 0},  // not a leap year
                                           UsCase{"13/1/2027", false, 0, 0, 0, 0, 0, 0},  // day-first is not US
                                           UsCase{"1/5/2027 13:00 PM", false, 0, 0, 0, 0, 0, 0},
                                           UsCase{"1/5/2027 x", false, 0, 0, 0, 0, 0, 0},
                                           UsCase{"5.1.2027", false, 0, 0, 0, 0, 0, 0},
                                           UsCase{"", false, 0, 0, 0, 0, 0, 0}));

TEST(DateTimeUtilsTest, TheTimeOfDayOfNowGoesOnTheGivenDate) {
    DateTime now;
    ASSERT_TRUE(DateTime::Parse("2027-01-05T09:41:07", now));
    Engine::WallClock::Set(now);
    DateTime date;
    ASSERT_TRUE(DateTime::Parse("2027-03-01T23:00:00", date));
    const DateTime d = DateTimeUtils::GetCurrentDateTimeWithDate(date);
    EXPECT_EQ(d.ToString().substr(0, 16), "2027-03-01T09:41");
    EXPECT_EQ(d.dayOfWeek, 1);  // a Monday
    EXPECT_EQ(d.dayOfYear, 60);

    auto fromText = DateTimeUtils::GetCurrentDateTimeWithDate(std::string("12/24/2026"));
    ASSERT_TRUE(fromText.has_value());
    EXPECT_EQ(fromText->ToString().substr(0, 16), "2026-12-24T09:41");
    EXPECT_TRUE(DateTimeUtils::GetCurrentDateTimeWithDate(std::string("2026-12-24")).has_value());
    EXPECT_FALSE(DateTimeUtils::GetCurrentDateTimeWithDate(std::string("soon")).has_value());
    Engine::WallClock::Unset();
}

TEST(InGameConstsTest, TheFirstCallerFixesTheGalleryWidthForTheRun) {
    InGameConsts::GalleryCanvasWidth = -1.0f;
    EXPECT_EQ(InGameConsts::GetGalleryCanvasWidth(800.0f), 800.0f);
    EXPECT_EQ(InGameConsts::GetGalleryCanvasWidth(900.0f), 800.0f);
    InGameConsts::GalleryCanvasWidth = -1.0f;
}

TEST(GeoDataTest, HoldsOnlyACountryCode) {
    GeoData geo;
    EXPECT_TRUE(geo.countryCode.empty());
    geo.countryCode = "PT";
    EXPECT_EQ(Engine::ToJsonString(geo), R"({"countryCode":"PT"})");
}

TEST(FirstTimeHintsTest, TheMusicHintShowsOnlyWhereTheFirstStartRanAnOlderVersion) {
    struct Case {
        const char* startVersion;  // null: never stored
        int shownBefore;           // -1: never stored
        bool shows;
    };
    const std::string current = Engine::Application::version();
    const Case cases[] = {
        {nullptr, -1, false},  // a fresh installation: marked as shown at once
        {current.c_str(), -1, false},
        {"0.9", -1, true},  // updated from an older version
        {"0.9", 0, true},
        {"0.9", 1, false},  // already shown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.startVersion ? c.startVersion : "none") << " " << c.shownBefore);
        CoreTest::DataFolder dir;
        if (c.startVersion) Engine::Prefs::SetString("StartVersion", c.startVersion);
        if (c.shownBefore >= 0) Engine::Prefs::SetInt("MusicFeatureShown", c.shownBefore);
        EXPECT_EQ(MenuUtils::ShouldShowMusicFeatureDialog(), c.shows);
        if (!c.startVersion || c.startVersion == current) { EXPECT_EQ(Engine::Prefs::GetInt("MusicFeatureShown"), 1); }
        if (c.shows) {
            MenuUtils::MarkAsShownMusicFeatureDialog();
            EXPECT_FALSE(MenuUtils::ShouldShowMusicFeatureDialog());
        }
    }
}

TEST(FirstTimeHintsTest, TheLongTapHintShowsUntilMarked) {
    CoreTest::DataFolder dir;
    EXPECT_TRUE(ColoringUtils::ShouldShowLongtapFeatureDialog());
    ColoringUtils::MarkAsShownLongtapFeatureDialog();
    EXPECT_FALSE(ColoringUtils::ShouldShowLongtapFeatureDialog());
    EXPECT_EQ(Engine::Prefs::GetInt("LongtapFeatureShown"), 1);
}
