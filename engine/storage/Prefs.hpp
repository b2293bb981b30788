#pragma once
// Player preferences: typed int, float and string values by key, kept in "prefs.json" in a
// folder. Changes are written whole and atomically at the end of the frame they happen in, on
// pause and on quit.
#include <string>
#include <string_view>

namespace Engine {

class Prefs {
public:
    static constexpr const char* FileName = "prefs.json";

    // Loads `folder`/prefs.json (replacing what is in memory) and starts saving at the end of
    // frames, on pause and on quit. A file that does not parse is moved aside to
    // "prefs.json.bad", reported once, and the values start from nothing. A file that exists but
    // cannot be read is reported and never written over: changes wait in memory and, once it
    // reads again, are saved on top of its values. Entries that cannot be read are skipped and
    // the original is copied to "prefs.json.bad" before it is first overwritten.
    static void Open(const std::string& folder);
    // Saves pending changes, stops listening and forgets every value.
    static void Close();
    static bool IsOpen();

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    // A key that holds another type gives the default.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes now if anything changed. On failure the error is logged, the old file stays, and
    // the changes stay pending. True when nothing is left to write.
    static bool Save();
    static bool IsDirty();
    static std::string FilePath();
};

}  // namespace Engine
