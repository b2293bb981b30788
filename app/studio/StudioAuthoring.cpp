/*
 * Runs the two authoring commands, each from raw arguments to an exit code. Edit checks its input,
 * fills a scene setup and hands the thread to an app host until the window ends. Prepare gathers
 * the pictures of a folder, imports them in parallel, then takes them one at a time through
 * numbers, preview and catalogue record. That order matters: a step reads files the step before it
 * wrote, and the record comes last. Both commands refuse bad arguments and unsafe picture names
 * before they write a file, and both can look up a collection's name in the catalogue.
 */
#include "app/studio/StudioAuthoring.hpp"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <ostream>
#include <sstream>
#include <thread>

#include "app/core/Struct/Korvel/Collections.hpp"
#include "app/core/Struct/Vindel/Categories.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "app/coloring/Model/SvgUtils.hpp"
#include "app/preprocessing/PictureNumbers.hpp"
#include "app/preprocessing/PreprocessingItemsData.hpp"
#include "app/preprocessing/PreprocessingSurroundManager.hpp"
#include "app/scenes/PreprocessingScene.hpp"
#include "app/studio/StudioCommands.hpp"
#include "engine/app/AppHost.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Png.hpp"
#include "engine/render/Window.hpp"
#include "engine/routine/ParallelFor.hpp"
#include "engine/storage/ColorUtility.hpp"
#include "engine/storage/FileIO.hpp"
#include "engine/vector/RenderAssetToImage.hpp"
#include "engine/vector/VectorAsset.hpp"

namespace fs = std::filesystem;

namespace Tintora::Studio {

namespace {

// The same exit codes as the other commands of the tool, so a caller need not know which class
// ran.
constexpr int kOk = StudioCommands::kOk;
constexpr int kBadInput = StudioCommands::kBadInput;
constexpr int kBadUsage = StudioCommands::kBadUsage;
constexpr int GalleryPreviewSize = 256;

// Hands back the exit code, so a parser can report and leave in one statement: return Usage(err,
// why).
int Usage(std::ostream& err, const std::string& why) {
    err << "tintora-studio: " << why << "\n";
    StudioAuthoring::PrintUsage(err);
    return kBadUsage;
}

// At most eight digits pass, so the std::stoi calls that follow a check cannot overflow an int:
// 99999999 still fits. An empty string, a sign or a space fails.
bool IsNumber(const std::string& s) {
    return !s.empty() && s.size() < 9 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string Stem(const std::string& path) { return fs::path(path).stem().string(); }

// One decimal below ten milliseconds, none from there on: 3.24 gives "3.2 ms" and 152.7 gives "153
// ms".
std::string Ms(double ms) {
    std::ostringstream s;
    s.setf(std::ios::fixed);
    s.precision(ms < 10 ? 1 : 0);
    s << ms << " ms";
    return s.str();
}

// One picture on its way through Prepare: the folder scan fills the ids and paths, the parallel
// import fills the import fields, and the serial loop only reads them.
struct Picture {
    int collectionId = 0;
    std::string collectionName;  // lower case, may be empty
    std::string svg;
    std::string name;
    std::string asset;
    // A text here is what marks the import as failed; the serial loop looks at nothing else to
    // decide it.
    std::string importError;
    std::string importWarnings;
    double importMs = 0;
};

}  // namespace

// The lines are indented to continue the list that StudioCommands::PrintUsage begins, which calls
// this at its end.
void StudioAuthoring::PrintUsage(std::ostream& os) {
    os << "       tintora-studio edit IN.asset --catalogue FILE [--collection \"ID NAME\"] [--numbers DIR]\n"
          "                           [--previews DIR] [app options: --headless --script FILE --size WxH ...]\n"
          "       tintora-studio prepare SVG_DIR --catalogue FILE [--out CONTENT_DIR] [--collection \"ID NAME\"]\n";
}

namespace {

// The collection's name as the catalogue (or the page list beside an XML one) gives it.
std::string CatalogueCollectionName(int id, const std::string& catalogueFile) {
    // Stays empty when the file cannot be read or parsed, or the id is not known there; callers
    // take an empty name as "no name" and not as an error.
    std::string name;
    if (fs::path(catalogueFile).extension() == ".xml") {
        const fs::path tags = fs::path(catalogueFile).parent_path() / "my_tags.xml";
        if (Engine::FileData text = Engine::ReadFile(tags.string())) {
            Struct::Vindel::Categories pages;
            if (pages.DeserializationTags(*text.bytes).ok()) name = pages.GetCollectionName(id);
        }
    } else {
        Struct::Korvel::Collections collections;
        if (collections.Load(catalogueFile).ok()) name = collections.GetCollectionName(id);
    }
    return name;
}

}  // namespace

// Only the last folder of the path counts. "content/12/cat.asset" gives id 12, so "12 animals"
// when the catalogue names it and "12" when it does not. A folder "007" gives "7", since the id is
// printed from the number, and a folder that is not a number gives "0".
std::string StudioAuthoring::CollectionNameFor(const std::string& assetPath, const std::string& catalogueFile) {
    const std::string folder = fs::path(assetPath).parent_path().filename().string();
    if (!IsNumber(folder)) return "0";
    const int id = std::stoi(folder);
    const std::string name = CatalogueCollectionName(id, catalogueFile);
    return name.empty() ? std::to_string(id) : std::to_string(id) + " " + name;
}

// Words fall into three groups: options of this command, options passed on to the app, and the
// picture's file. Everything is checked before the host starts, so a usage mistake or an
// unreadable asset never opens a window.
int StudioAuthoring::Edit(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> files;
    std::vector<std::string> appArgs;
    std::string catalogue, collection, numbersDir, previews;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Points at the variable the option fills, or is null when the word is not one of this
        // command's own options.
        std::string* value = a == "--catalogue"    ? &catalogue
                             : a == "--collection" ? &collection
                             : a == "--numbers"    ? &numbersDir
                             : a == "--previews"   ? &previews
                                                   : nullptr;
        if (value) {
            if (i + 1 >= args.size()) return Usage(err, a + " needs a value");
            *value = args[++i];
        } else if (a.rfind("--", 0) == 0) {
            // Not known here, so it is kept for AppOptions::Parse below, which accepts or refuses
            // it.
            appArgs.push_back(a);
        } else if (!appArgs.empty() && appArgs.back().rfind("--", 0) == 0 && appArgs.back() != "--headless" &&
                   appArgs.back() != "--fast" && appArgs.back() != "--tablet") {
            // A bare word belongs to the option just before it, unless that option is one of the
            // three listed switches. In "--size 800x600 cat.asset" the first bare word follows
            // "--size" and goes to the app; the second follows "800x600" and is the picture. A new
            // app switch without a value has to join the list, or it would swallow the file name
            // after it.
            appArgs.push_back(a);  // the value of an app option
        } else {
            files.push_back(a);
        }
    }
    if (files.size() != 1) return Usage(err, "edit takes one IN.asset");
    if (catalogue.empty()) return Usage(err, "edit needs --catalogue FILE (a .json or .xml catalogue)");
    // The scene is set by hand further down, so a value given here would be silently overwritten.
    if (appArgs.end() != std::find(appArgs.begin(), appArgs.end(), "--scene"))
        return Usage(err, "edit opens its own scene; --scene is not taken");
    Engine::AppOptions options;
    std::string error;
    if (!Engine::AppOptions::Parse(appArgs, options, error)) return Usage(err, error);

    const std::string& asset = files[0];
    // Loaded here only to find a bad file early with a clear message; the scene gets the path, not
    // this asset.
    Engine::AssetLoadResult loaded = Engine::VectorAsset::LoadFile(asset);
    if (!loaded.ok()) {
        err << "tintora-studio: '" << asset << "': " << loaded.error << "\n";
        return kBadInput;
    }
    if (!Struct::Vindel::Categories::IsSafeName(Stem(asset))) {
        err << "tintora-studio: '" << asset << "': the picture's name is not a safe file name\n";
        return kBadInput;
    }
    Scenes::PreprocessingSetup setup;
    setup.assetPath = asset;
    const Preprocessing::PictureNumbers::Paths paths = Preprocessing::PictureNumbers::PathsFor(asset, numbersDir);
    setup.numbersPath = paths.numbers;
    setup.paletteInfoPath = paths.paletteInfo;
    setup.catalogueFile = catalogue;
    // Without --previews the images go to "Previews" beside the catalogue.
    setup.previewFolder = previews.empty() ? (fs::path(catalogue).parent_path() / "Previews").string() : previews;
    setup.collectionName = collection.empty() ? CollectionNameFor(asset, catalogue) : collection;
    out << "tintora-studio: editing " << asset << " of collection \"" << setup.collectionName << "\"\n";
    out.flush();

    // The app gets a single scene. Its builder holds a copy of the setup, so it does not depend on
    // the local variable when the host calls it.
    Engine::AppSetup app;
    app.scenes.emplace_back(Scenes::PreprocessingSceneName,
                            [setup](Engine::Scene& scene) { Scenes::BuildPreprocessingScene(scene, setup); });
    app.firstScene = Scenes::PreprocessingSceneName;
    // Played on its own, as a scene of the authoring environment.
    options.scene = Scenes::PreprocessingSceneName;
    Engine::AppHost host;
    // A failed start is still finished, but the code returned is the one from Start, which tells
    // what went wrong.
    if (int code = host.Start(options, app); code != Engine::AppHost::ExitOk) {
        host.Finish();
        return code;
    }
    while (host.RunFrame()) {}
    return host.Finish();
}

// Work runs in stages: arguments, list of pictures, catalogue, parallel imports, then a serial
// loop. Errors in the first three end the command; from the serial loop on, a failure costs only
// its own picture and the rest go on.
int StudioAuthoring::Prepare(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> dirs;
    std::string catalogue, contentDir, collection;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string* value = a == "--catalogue"    ? &catalogue
                             : a == "--out"        ? &contentDir
                             : a == "--collection" ? &collection
                                                   : nullptr;
        if (value) {
            if (i + 1 >= args.size()) return Usage(err, a + " needs a value");
            *value = args[++i];
        } else if (a.rfind("--", 0) == 0) {
            return Usage(err, "unknown option '" + a + "'");
        } else {
            dirs.push_back(a);
        }
    }
    if (dirs.size() != 1) return Usage(err, "prepare takes one SVG_DIR");
    if (catalogue.empty()) return Usage(err, "prepare needs --catalogue FILE (a .json or .xml catalogue)");
    // The content goes beside the catalogue unless --out is given. A bare file name such as
    // "items.json" has an empty parent path, which then becomes the current folder.
    if (contentDir.empty()) contentDir = fs::path(catalogue).parent_path().string();
    if (contentDir.empty()) contentDir = ".";
    const std::string& dir = dirs[0];
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        err << "tintora-studio: '" << dir << "': not a folder\n";
        return kBadInput;
    }

    // A folder of SVGs is one collection (its id from --collection or the folder's name); a
    // folder of numbered folders is one collection each.
    int givenId = 0;
    std::string givenName;
    if (!collection.empty())
        Preprocessing::PreprocessingSurroundManager::SplitCollectionName(collection, givenId, givenName);
    std::vector<Picture> pictures;
    // Takes only the .svg files directly in the folder, matched in lower case. They are sorted
    // because a directory iterator promises no order, and the progress lines should come out the
    // same on each run.
    auto addFolder = [&](const fs::path& folder, int id, const std::string& name) {
        std::vector<fs::path> svgs;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            if (it->path().extension() == ".svg" && it->is_regular_file(ec)) svgs.push_back(it->path());
        std::sort(svgs.begin(), svgs.end());
        for (const fs::path& svg : svgs) {
            Picture p;
            p.collectionId = id;
            p.collectionName = name;
            p.svg = svg.string();
            p.name = svg.stem().string();
            p.asset = (fs::path(contentDir) / Utils::Pathes::GetPictureContentKey(id, p.name)).string();
            pictures.push_back(std::move(p));
        }
    };
    // A trailing slash leaves the last path element empty: "art/12/" has the file name "", so the
    // name "12" is taken from its parent path instead.
    const std::string dirName = fs::path(dir).lexically_normal().filename().string().empty()
                                    ? fs::path(dir).lexically_normal().parent_path().filename().string()
                                    : fs::path(dir).lexically_normal().filename().string();
    // The id comes from --collection first, then from a folder name that is a number, and is 0
    // otherwise.
    addFolder(dir, !collection.empty() ? givenId : (IsNumber(dirName) ? std::stoi(dirName) : 0), givenName);
    // Subfolders are looked at only when the folder itself held no SVG, so the two layouts never
    // mix in one run.
    if (pictures.empty()) {
        std::vector<fs::path> folders;
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_directory(ec) && IsNumber(it->path().filename().string())) folders.push_back(it->path());
        // Compared as numbers, so 9 comes before 10; as text "10" would come first.
        std::sort(folders.begin(), folders.end(), [](const fs::path& a, const fs::path& b) {
            return std::stoi(a.filename().string()) < std::stoi(b.filename().string());
        });
        // The empty name is filled in later from the catalogue, by the id.
        for (const fs::path& f : folders) addFolder(f, std::stoi(f.filename().string()), "");
    }
    if (pictures.empty()) {
        err << "tintora-studio: '" << dir << "': no .svg files (nor numbered folders of them)\n";
        return kBadInput;
    }
    // The whole list is checked before the first import, because the name becomes part of the
    // asset and preview paths. One bad name stops the batch while nothing has been written.
    for (const Picture& p : pictures)
        if (!Struct::Vindel::Categories::IsSafeName(p.name)) {
            err << "tintora-studio: '" << p.svg << "': the picture's name is not a safe file name\n";
            return kBadInput;
        }

    // The catalogue: a file that does not parse is reported before anything is written.
    Engine::World::Get();
    Engine::GameObject* itemsGo = Engine::GameObject::Create("PreprocessingItemsData");
    auto* items = itemsGo->AddComponent<Preprocessing::PreprocessingItemsData>();
    items->SetPathToPreview((fs::path(contentDir) / "Previews").string());
    items->Configure(catalogue);
    items->Init();
    items->LoadLocalItemsData();
    // Destroys the game object on each way out from here on. The items component lives on that
    // object, so the pointer is good until the function returns.
    struct Cleanup {
        Engine::GameObject* go;
        ~Cleanup() { Engine::DestroyImmediate(go); }
    } cleanup{itemsGo};
    if (!items->CanWrite()) {
        err << "tintora-studio: the catalogue is left as it is: " << items->loadError() << "\n";
        return kBadInput;
    }
    // Each record moves to the front of a category catalogue: pictures go in the reverse of the
    // catalogue's order, new ones first, so the catalogue keeps its order.
    if (auto* categories = dynamic_cast<Struct::Vindel::Categories*>(items->itemsData.get())) {
        // Counts from the end of the catalogue, with 0 for a picture not in it. For a catalogue A,
        // B, C the ranks are 3, 2, 1, and a new N has 0. Sorted upwards they are saved as N, C, B,
        // A; each save moves its record to the front, which leaves A, B, C, N.
        auto rank = [&](const Picture& p) {
            const auto& list = categories->structure.items;
            for (size_t i = 0; i < list.size(); ++i)
                if (list[i] && list[i]->itemName == p.name && list[i]->categoryId == p.collectionId)
                    return static_cast<long>(list.size() - i);
            return 0L;
        };
        std::stable_sort(pictures.begin(), pictures.end(),
                         [&](const Picture& a, const Picture& b) { return rank(a) < rank(b); });
    }

    const auto started = std::chrono::steady_clock::now();
    // Imports run side by side; everything after them is on this thread.
    Engine::ParallelFor(pictures.size(), std::min(std::thread::hardware_concurrency(), 4u), [&](size_t i) {
        // Each call touches only its own element and the vector is not resized meanwhile, so no
        // lock is needed here.
        Picture& p = pictures[i];
        const auto t0 = std::chrono::steady_clock::now();
        // Messages are caught for each picture and printed by the serial loop, so parallel imports
        // cannot mix their lines.
        std::ostringstream o, e;
        if (StudioCommands::Import(p.svg, p.asset, o, e) != kOk)
            p.importError = e.str();
        else
            p.importWarnings = e.str();
        p.importMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    });

    // Drawing the previews needs an OpenGL context, and this window supplies it for the whole
    // loop. Its 16 by 16 size has no bearing on the previews, which get their own size.
    Engine::Window window;
    Engine::WindowSettings settings;
    settings.title = "tintora-studio";
    settings.width = 16;
    settings.height = 16;
    settings.headless = true;
    std::string glError;
    if (!window.Open(settings, glError)) {
        err << "tintora-studio: no OpenGL context for the previews: " << glError << "\n";
        return kBadInput;
    }
    // This setting is shared by the whole program and is put back after the loop. The loop leaves
    // a picture with continue and never returns; a return added inside it would have to restore
    // the value first.
    const bool savedFreeMode = Utils::SvgUtils::useOnlyFreeMode;
    Utils::SvgUtils::useOnlyFreeMode = false;

    int failed = 0;
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Picture& p = pictures[i];
        const auto t0 = std::chrono::steady_clock::now();
        const std::string label = "[" + std::to_string(i + 1) + "/" + std::to_string(pictures.size()) + "] " +
                                  std::to_string(p.collectionId) + "/" + p.name;
        // Only counts and reports. The caller must follow it with continue, or the picture would
        // go on to the next step.
        auto fail = [&](const std::string& why) {
            ++failed;
            err << "tintora-studio: " << label << ": " << why << "\n";
        };
        if (!p.importError.empty()) {
            // Cuts the newlines at the end, since fail adds its own. A text of newlines only gives
            // npos, and npos + 1 is 0, so the result is empty.
            fail(p.importError.substr(0, p.importError.find_last_not_of('\n') + 1));
            continue;
        }
        err << p.importWarnings;
        // Read back from disk, so numbers and preview are made from the file that was written.
        Engine::AssetLoadResult loaded = Engine::VectorAsset::LoadFile(p.asset);
        if (!loaded.ok()) {
            fail(loaded.error);
            continue;
        }
        const Engine::VectorAsset& asset = loaded.asset;
        const auto paths = Preprocessing::PictureNumbers::PathsFor(p.asset, "");
        Preprocessing::PictureNumbers::Outcome numbers = Preprocessing::PictureNumbers::InitNumbersData(asset, paths);
        if (!numbers.ok()) {
            fail(numbers.error);
            continue;
        }

        // The record: what the catalogue holds, with the files measured.
        std::shared_ptr<Struct::Item> found = items->itemsData->FindItem(p.collectionId, p.name);
        Struct::Item base = found ? *found : Struct::Item(p.name);
        std::string name = p.collectionName;
        // The name given with --collection wins over the catalogue's.
        if (name.empty()) name = CatalogueCollectionName(p.collectionId, catalogue);
        Struct::LibraryItem record(base, p.collectionId, name);
        // Names are kept in lower case: "Animals" becomes "animals". The cast to unsigned char is
        // needed because std::tolower is undefined for negative values, which bytes of UTF-8 text
        // can be.
        for (char& c : record.collectionName) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const std::vector<std::string> surround = Utils::Pathes::GetSurroundContentKeys(
            (fs::path(p.asset).parent_path() / Utils::Pathes::GetPictureFileName(p.name)).string());
        // The three keys are used by position: back image, raster back, raster front. The flags
        // follow the files present now and replace what the old record said.
        record.backIsImage = fs::exists(surround[0], ec);
        record.rasterBack = fs::exists(surround[1], ec);
        record.rasterFront = fs::exists(surround[2], ec);

        // The gallery preview: the uncoloured drawing on the picture's background colour.
        const std::string previewPath = items->GetPathToPreview(p.name, p.collectionId);
        Engine::AssetImageOptions options;
        // Kept transparent so that OnBackground can lay the drawing over the picture's own colour.
        options.transparentBackground = true;
        Engine::AssetImageResult drawn =
            Engine::RenderAssetToImage(asset, record.rasterFront ? surround[2] : std::string(), GalleryPreviewSize,
                                       Engine::VectorColorsMode::White, options);
        if (!drawn.ok()) {
            fail(drawn.error);
            continue;
        }
        // White stands when the record holds no background colour.
        Engine::Color back = Engine::Color::white();
        if (!record.backColorStr.empty()) Engine::ColorUtility::TryParseHtmlString(record.backColorStr, back);
        const std::string png = Engine::Png::Encode(StudioCommands::OnBackground(drawn.image, back));
        fs::create_directories(fs::path(previewPath).parent_path(), ec);
        // An empty encoding is turned into a failed FileResult, so encoding and writing errors
        // share one path.
        if (Engine::FileResult w =
                png.empty() ? Engine::FileResult{false, "image not encoded"} : Engine::AtomicWrite(previewPath, png);
            !w) {
            fail(w.error);
            continue;
        }

        std::string recordError;
        // Saved last, so a picture that failed at an earlier step gets no new record from this
        // run.
        if (!Preprocessing::PreprocessingSurroundManager::SaveRecord(*items, record, recordError)) {
            fail("record not written: " + recordError);
            continue;
        }
        // Import time plus the time in this loop. Imports overlap, so these figures can add up to
        // more than the total: four imports of 100 ms side by side count 400 ms here but may take
        // about 100 ms in all.
        const double ms =
            p.importMs + std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        out << label << ": " << asset.layers.size() << " layers, " << numbers.numbers.info.colors.size() << " numbers"
            << (numbers.placed > 0 ? " (" + std::to_string(numbers.placed) + " placed)" : std::string())
            << ", preview, record, " << Ms(ms) << "\n";
        out.flush();
    }
    window.Close();
    Utils::SvgUtils::useOnlyFreeMode = savedFreeMode;
    const double total = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    // The list cannot be empty here, because an empty one returned earlier, so the average below
    // never divides by zero.
    const size_t done = pictures.size() - static_cast<size_t>(failed);
    out << "prepared " << done << " of " << pictures.size() << " pictures in " << Ms(total) << " ("
        << Ms(total / static_cast<double>(pictures.size())) << " a picture); catalogue "
        << items->PathToItemsWithExtension() << "\n";
    // A single failure makes the exit code kBadInput, even though the other pictures have been
    // prepared.
    return failed == 0 ? kOk : kBadInput;
}

}  // namespace Tintora::Studio
