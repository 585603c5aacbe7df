// Every output path is claimed while planning, on the main thread, so mistakes in the description
// (two entries for one file, a missing font package) stop the run before any slow work starts.
#include "AssetGenerator.h"

#include "ArtRecipe.h"
#include "AtlasBuilder.h"
#include "ChartWriter.h"
#include "SongAudio.h"
#include "SongPlan.h"
#include "SoundRecipe.h"
#include "TextPainter.h"
#include "TrueTypeFont.h"
#include "VorbisWriter.h"
#include "WebmWriter.h"

#include <atomic>
#include <cmath>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

namespace assetgen {

namespace {

// Plans each description entry as named jobs and runs them on a pool of threads. The plan methods
// claim output paths through add, and their jobs capture what they need, mostly by value, so
// nothing depends on the planning loop's variables. The jobs render and encode in memory, then
// write through the shared AssetTree. run finishes all planning before it starts a thread, so
// jobs_ stays unchanged while workers read it. The first failure is kept until the workers have
// joined, and the manifests follow only when there was none.
int pictureSide(const Json& pair, size_t axis) {
    const int value = pair[axis].get<int>();
    if (value < 1 || value > 8192) throw std::runtime_error("picture sizes are 1..8192 pixels");
    return value;
}

// Metrics are described in em, so they read the same whatever the source's units per em.
struct EmMetrics {
    // All three are distances of zero or more, the descender too: em rejects negative values.
    double ascender, descender, lineGap;  // em

    explicit EmMetrics(const Json& metrics)
        : ascender(em(metrics, "ascender")), descender(em(metrics, "descender")), lineGap(em(metrics, "lineGap")) {}

    static double em(const Json& metrics, const char* member) {
        const double value = requireNumber(metrics, member);
        // The test is written as a negated range so that NaN, for which both comparisons are
        // false, is rejected as well.
        if (!(value >= 0 && value <= 4)) throw std::runtime_error(std::string("font metric ") + member + " is 0..4 em");
        return value;
    }

    // Rounds to the nearest font unit: 0.9 em is 900 at 1000 units per em, and 0.25 em is 512 at
    // 2048.
    TrueTypeFont::VerticalMetrics inUnits(int unitsPerEm) const {
        auto units = [unitsPerEm](double value) { return int(std::lround(value * unitsPerEm)); };
        return {units(ascender), units(descender), units(lineGap)};
    }
};

// The source's glyphs under a new family name, with the described metrics when there are any.
std::vector<uint8_t> fontVariant(const std::filesystem::path& source, const std::string& family,
                                 const std::optional<EmMetrics>& metrics) {
    // The conversion to font units has to wait until here, because unitsPerEm is known only once
    // the source has been read.
    TrueTypeFont font = TrueTypeFont::read(source);
    if (metrics) font.setVerticalMetrics(metrics->inUnits(font.unitsPerEm()));
    font.renameFamily(family);
    return font.bytes();
}

// The whole track is encoded before the tree is touched, so an encoder that throws leaves no
// output file behind.
void writeOgg(AssetTree& tree, const std::string& path, const SampleBuffer& buffer) {
    const auto bytes = VorbisWriter::encode(buffer);
    tree.writeBytes(path, bytes.data(), bytes.size());
}

}  // namespace

// Both arguments are kept as references and must outlive the generator.
AssetGenerator::AssetGenerator(const AssetDescription& description, AssetTree& tree) : description_(description), tree_(tree) {}

// Claims come before the job is queued, and an exception from claim leaves run before a worker
// exists. The name becomes the prefix of the error message if the job fails.
void AssetGenerator::add(const std::string& name, std::vector<std::string> paths, std::function<void()> work) {
    for (const auto& path : paths) tree_.claim(path);
    jobs_.push_back({name, std::move(work)});
}

void AssetGenerator::planSongs() {  // first: the audio tracks are the longest jobs
    for (const auto& entry : description_.entries("songs")) {
        // The song's three jobs share this one plan. It is const, so they can read it from
        // different threads without a lock, and the captured pointers keep it alive.
        auto plan = std::make_shared<const SongPlan>(SongPlan::fromSong(entry));
        add(plan->title + " charts", {plan->chartPath(Easy), plan->chartPath(Normal), plan->chartPath(Hard)}, [this, plan] {
            for (Difficulty d : {Easy, Normal, Hard}) tree_.writeText(plan->chartPath(d), ChartWriter::chart(*plan, d).dump(1) + "\n");
        });
        add(plan->title + " instrumental", {plan->audioPath("Inst")},
            [this, plan] { writeOgg(tree_, plan->audioPath("Inst"), SongAudio::instrumental(*plan)); });
        add(plan->title + " voices", {plan->audioPath("Voices")},
            [this, plan] { writeOgg(tree_, plan->audioPath("Voices"), SongAudio::voices(*plan)); });
    }
}

// Music entries give just an instrumental track, without charts or voices. Drums are on unless the
// entry has "drums": false.
void AssetGenerator::planMusic() {
    for (const auto& entry : description_.entries("music")) {
        auto plan = std::make_shared<const SongPlan>(SongPlan::forMusic(entry));
        const bool drums = !entry.contains("drums") || entry["drums"].get<bool>();
        const std::string path = requireString(entry, "path");
        add(path, {path}, [this, plan, path, drums] { writeOgg(tree_, path, SongAudio::instrumental(*plan, drums)); });
    }
}

void AssetGenerator::planSounds() {
    for (const auto& entry : description_.entries("sounds")) {
        const std::string path = requireString(entry, "path");
        // The entry is captured as a copy, so the job owns the JSON it renders from.
        add(path, {path}, [this, entry, path] { writeOgg(tree_, path, SoundRecipe::render(entry)); });
    }
}

void AssetGenerator::planAtlases() {
    for (const auto& entry : description_.entries("atlases"))
        add(requireString(entry, "path"), AtlasBuilder::outputPaths(entry), [this, entry] {
            // Each job makes its own painter, so workers do not share its state.
            TextPainter text;
            // Image and description are both complete in memory before the first write, so an
            // error in the layout leaves neither file.
            const BuiltAtlas atlas = AtlasBuilder::build(entry, text);
            tree_.writeBytes(atlas.imagePath, atlas.png.data(), atlas.png.size());
            tree_.writeText(atlas.descriptionPath, atlas.description);
        });
}

void AssetGenerator::planImages() {
    for (const auto& entry : description_.entries("images")) {
        const std::string path = requireString(entry, "path");
        add(path, {path}, [this, entry, path] {
            TextPainter text;
            // The presence of "cells" alone picks the sheet form. drawCellSheet relies on this, as
            // it reads that member without testing for it.
            const PixelCanvas canvas = entry.contains("cells") ? drawCellSheet(entry, text) : drawPicture(entry, text, path);
            const auto png = canvas.encodePng();
            tree_.writeBytes(path, png.data(), png.size());
        });
    }
}

// Draws one picture over the whole canvas. Without a "label" it is labelled with the file's stem,
// so assets/images/logo.png gets "logo".
PixelCanvas AssetGenerator::drawPicture(const Json& entry, TextPainter& text, const std::string& path) {
    // The length is checked before pictureSide indexes the array, which does no bounds check of
    // its own.
    if (!entry.contains("size") || !entry["size"].is_array() || entry["size"].size() != 2)
        throw std::runtime_error("an image needs \"size\": [width, height] (or \"cell\" and \"cells\")");
    const int w = pictureSide(entry["size"], 0), h = pictureSide(entry["size"], 1);
    PixelCanvas canvas(w, h);
    ArtRecipe::draw(canvas, text, {0, 0, static_cast<double>(w), static_cast<double>(h)}, entry,
                    {stringOr(entry, "label", std::filesystem::path(path).stem().string()), 0, 1});
    return canvas;
}

PixelCanvas AssetGenerator::drawCellSheet(const Json& entry, TextPainter& text) {
    // A missing "cell" becomes a null value, which fails the array check below. The reference
    // keeps the temporary alive.
    const Json& cell = entry.contains("cell") ? entry["cell"] : Json();
    const auto& cells = entry["cells"];
    // Without "columns" all cells go in one row. If columns exceeds the number of cells, the sheet
    // keeps the full width and the spare cells stay transparent.
    const int columns = static_cast<int>(numberOr(entry, "columns", static_cast<double>(cells.size())));
    if (!cell.is_array() || cell.size() != 2 || !cells.is_array() || cells.empty() || columns < 1)
        throw std::runtime_error("a cell sheet needs \"cell\": [width, height], a non-empty \"cells\" list and \"columns\" >= 1");
    const int w = pictureSide(cell, 0), h = pictureSide(cell, 1);
    // Rounds up so that a partly filled last row counts: 7 cells in 3 columns give (7 + 2) / 3 = 3
    // rows.
    const int rows = (static_cast<int>(cells.size()) + columns - 1) / columns;
    if (columns * w > 8192 || rows * h > 8192) throw std::runtime_error("a cell sheet is at most 8192 pixels wide and high");
    PixelCanvas canvas(columns * w, rows * h);
    for (size_t i = 0; i < cells.size(); ++i) {
        // With 3 columns of 10 by 20 cells, cell 4 has column 1 and row 1, so it starts at x 10, y
        // 20.
        const int x = static_cast<int>(i) % columns * w, y = static_cast<int>(i) / columns * h;
        // Art that reaches past its box is cut here instead of spilling into the neighbouring
        // cell.
        canvas.setClip(x, y, w, h);
        ArtRecipe::draw(canvas, text, {static_cast<double>(x), static_cast<double>(y), static_cast<double>(w), static_cast<double>(h)},
                        cells[i], {stringOr(cells[i], "label", ""), static_cast<int>(i), 1});
    }
    canvas.resetClip();
    return canvas;
}

void AssetGenerator::planTexts() {
    for (const auto& entry : description_.entries("texts")) {
        const std::string path = requireString(entry, "path");
        // The text is put together while planning, so a line that is not a string stops the run
        // early and the job only has to write.
        std::string text;
        if (entry.contains("lines")) {
            const auto& lines = entry["lines"];
            // The separator goes before each line but the first, so ["a", "b"] ends without a
            // newline. Only "finalNewline" adds one, and it has no effect on the "text" form.
            for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i].get<std::string>();
            if (entry.contains("finalNewline") && entry["finalNewline"].get<bool>()) text += "\n";
        } else {
            text = stringOr(entry, "text", "");
        }
        add(path, {path}, [this, path, text] { tree_.writeText(path, text); });
    }
}

// A plain clip of one colour: the placeholder the video player opens before a song's own video.
void AssetGenerator::planVideos() {
    for (const auto& entry : description_.entries("videos")) {
        const std::string path = requireString(entry, "path");
        VideoClip clip;
        // at throws when "size" is missing, whereas [] on a const object requires the key to
        // exist.
        clip.width = pictureSide(entry.at("size"), 0);
        clip.height = pictureSide(entry.at("size"), 1);
        clip.fps = int(requireNumber(entry, "fps"));
        // Fractions are dropped, first from fps and then from the product: 1.5 seconds at 25 fps
        // is 37 frames.
        clip.frames = int(requireNumber(entry, "seconds") * clip.fps);
        const Rgba color = Rgba::parse(stringOr(entry, "color", "#000000"));
        // The frame number is ignored, as all frames look the same. Size and colour are captured
        // by value because clip is local to the loop and draw is called later, in the job.
        clip.draw = [w = clip.width, h = clip.height, color](int) {
            PixelCanvas canvas(w, h);
            canvas.fillRect({0, 0, double(w), double(h)}, color);
            return canvas;
        };
        add(path, {path}, [this, path, clip] {
            const auto bytes = WebmWriter::encode(clip);
            tree_.writeBytes(path, bytes.data(), bytes.size());
        });
    }
}

void AssetGenerator::planFonts() {
    for (const auto& entry : description_.entries("fonts")) {
        const std::string path = requireString(entry, "path");
        const std::filesystem::path source = requireString(entry, "source");
        // Checked while planning, so a missing package is reported before any rendering.
        if (!std::filesystem::exists(source))
            throw std::runtime_error(path + ": font file " + source.string() + " is missing: install the Debian package " +
                                     stringOr(entry, "package", "that provides it"));
        // With nothing to change, the font is copied byte for byte and not parsed.
        if (!entry.contains("family") && !entry.contains("metrics")) {
            add(path, {path}, [this, path, source] { tree_.copyFile(source, path); });
            continue;
        }
        // A changed face must not carry the original's name (its licence asks for that too): no metrics without a family.
        const std::string family = requireString(entry, "family");
        std::optional<EmMetrics> metrics;
        // EmMetrics names the bad member but not the entry, so the output path is added here.
        try {
            if (entry.contains("metrics")) metrics.emplace(entry["metrics"]);
        } catch (const std::runtime_error& error) {
            throw std::runtime_error(path + ": " + error.what());
        }
        add(path, {path}, [this, path, source, family, metrics] {
            const auto bytes = fontVariant(source, family, metrics);
            tree_.writeBytes(path, bytes.data(), bytes.size());
        });
    }
}

// Meant for one call per generator: jobs_ is not cleared, and planning the same entries again
// would claim their paths twice and throw.
void AssetGenerator::run(unsigned threads) {
    planSongs();
    planMusic();
    planSounds();
    planAtlases();
    planImages();
    planTexts();
    planFonts();
    planVideos();

    std::atomic<size_t> next{0};
    std::mutex failureMutex;
    std::string failure;
    auto worker = [&] {
        // The atomic increment hands each index to exactly one worker. A worker stops when its
        // index is past the end.
        for (size_t i = next++; i < jobs_.size(); i = next++) {
            {
                // After a failure no worker starts another job, but jobs already running finish.
                std::lock_guard lock(failureMutex);
                if (!failure.empty()) return;
            }
            // An exception that left the thread function would end the process through
            // std::terminate, so it is turned into a message here.
            try {
                jobs_[i].work();
            } catch (const std::exception& error) {
                std::lock_guard lock(failureMutex);
                // The name and colon make the message non-empty even when what() is empty, so an
                // empty string can stand for "no failure".
                if (failure.empty()) failure = jobs_[i].name + ": " + error.what();
            }
        }
    };
    std::vector<std::thread> pool;
    // A thread count of 0 still gives one worker.
    for (unsigned t = 0; t < std::max(threads, 1u); ++t) pool.emplace_back(worker);
    for (auto& thread : pool) thread.join();
    // No lock is needed after the joins, and every write has been recorded by the time the
    // manifests list them.
    if (!failure.empty()) throw std::runtime_error(failure);
    tree_.writeManifests();
}

}  // namespace assetgen
