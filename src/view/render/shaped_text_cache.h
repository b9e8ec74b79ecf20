#pragma once

#include "view/layout/geometry.h"

#include <QString>
#include <QTextLayout>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

class QPaintDevice;

namespace zorvex::render {

// Texts laid out and shaped once, drawn many times: a page holds thousands of
// cells but a few dozen distinct texts at one size, and shaping costs far more
// than drawing. An entry is kept per text, face, pixel size, line width and
// device resolution, everything its glyphs and their places depend on, so a
// text drawn from here looks exactly as one laid out afresh.
class ShapedTextCache {
public:
    struct Key {
        std::string text;
        layout::Face face;
        int pixelSize;
        double lineWidth;
        int dpiX;
        int dpiY;
        bool operator==(const Key&) const = default;
    };

    // The layout for the key, made by make on first use. Never null.
    template <typename Make> const QTextLayout& layoutFor(const Key& key, Make&& make)
    {
        if (const auto found = layouts_.find(key); found != layouts_.end())
            return *found->second;
        // Zooming makes new sizes; old ones are dropped in one go rather
        // than letting the cache grow without bound.
        if (layouts_.size() >= kMostEntries)
            layouts_.clear();
        return *layouts_.emplace(key, make()).first->second;
    }

    void clear() { layouts_.clear(); }
    size_t size() const { return layouts_.size(); }

private:
    static constexpr size_t kMostEntries = 4096;
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    std::unordered_map<Key, std::unique_ptr<QTextLayout>, KeyHash> layouts_;
};

} // namespace zorvex::render
