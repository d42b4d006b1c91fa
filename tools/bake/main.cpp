// The baker's rasteriser. It reads one job as JSON from standard input, writes the job's images, and answers
// in JSON on standard output. The scripts beside it decide what there is to do.

#include <fmt/format.h>

#include <iostream>
#include <nlohmann/json.hpp>

#include "Collage.hpp"
#include "Drawing.hpp"
#include "Font.hpp"
#include "Sheet.hpp"

namespace bake {

// These stand in the types' own namespace, where the JSON library looks for them. Each listed key
// is required: the defaults in the structs don't fill in for one that a job leaves out, and
// reading it throws.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Rect, x, y, width, height)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(FrameSource, name, svg, fit, trim)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(FontSource, faceFile, characters, scale, letterSpacing, outline, drop,
                                   outlineColour)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Sprite, file, area, matrix, colour, additive)

namespace {

using nlohmann::json;

Bitmap renderWhole(const std::string& svg, double pixelsPerUnit) {
    const Drawing drawing(svg);
    return drawing.render(drawing.box(), pixelsPerUnit);
}

/// Answers with the descriptor's "sheet" record.
json sheet(const json& job) {
    const PackedSheet packed = bakeSheet(job.at("frames"), job.at("stem"));
    json frames = json::array();
    for (const auto& [place, source] : packed.frames) {
        frames.push_back(place);
        if (!source) continue;
        // The source's measures join the place's own x, y, width and height in the same object.
        frames.back().update({{"sourceX", source->x},
                              {"sourceY", source->y},
                              {"sourceWidth", source->width},
                              {"sourceHeight", source->height}});
    }
    return {{"frames", frames}, {"sheetContentWidth", packed.width}, {"sheetContentHeight", packed.height}};
}

/// Answers with [y, left, right] for each row of pixels that holds something more solid than a shadow.
json silhouette(const json& job) {
    constexpr int kSolid = 200;
    const Bitmap picture = renderWhole(job.at("svg"), job.at("scale"));
    json rows = json::array();
    for (int y = 0; y < picture.height(); ++y) {
        // The range is half open and ignores gaps: solid pixels at 3 and 6 give 3 and 7, whatever
        // lies between. In a row with none, left meets right and the row is skipped.
        int left = 0;
        int right = picture.width();
        while (left < right && picture.at(left, y)[Bitmap::kAlpha] < kSolid) ++left;
        while (left < right && picture.at(right - 1, y)[Bitmap::kAlpha] < kSolid) --right;
        if (left < right) rows.push_back({y, left, right});
    }
    return rows;
}

void collage(const json& job) {
    Bitmap page = renderWhole(job.at("svg"), job.at("scale"));
    paste(job.at("sprites"), page);
    // Drawn after the sprites so that it covers them, and kept outside the painter because the
    // context uses it as its source.
    Bitmap overlay = renderWhole(job.at("overlay"), job.at("scale"));
    page.draw([&](cairo_t* context) {
        overlay.setAsSource(context);
        cairo_paint(context);
    });
    page.savePng(job.at("file"));
}

// Runs the one job that "kind" names. Kinds that only write files answer with null, and a missing
// key or an unknown kind throws.
json run(const json& job) {
    const std::string kind = job.at("kind");
    if (kind == "sheet") return sheet(job);
    if (kind == "silhouette") return silhouette(job);
    if (kind == "font") {
        // The whole job converts to a FontSource, which takes the keys it knows and ignores the
        // others, such as "stem".
        bakeFont(job, job.at("stem"));
    } else if (kind == "variants") {
        const Bitmap master = renderWhole(job.at("svg"), kMasterScale);
        // One master serves all three variants: scales 1, 2 and 4 reduce it by 4, 2 and 1.
        saveVariants(job.at("stem"), [&](int scale) { return master.reduced(kMasterScale / scale); });
    } else if (kind == "picture") {
        renderWhole(job.at("svg"), job.at("scale")).savePng(job.at("file"));
    } else if (kind == "collage") {
        collage(job);
    } else {
        throw std::runtime_error("unknown kind of job: " + kind);
    }
    return nullptr;
}

}  // namespace
}  // namespace bake

// The answer is printed only once the job is done. Bad JSON or a failed job therefore leaves
// standard output empty, with the message on standard error and an exit status of 1.
int main() {
    std::ios::sync_with_stdio(false);
    try {
        std::cout << bake::run(nlohmann::json::parse(std::cin));
        return 0;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
