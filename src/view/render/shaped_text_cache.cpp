/*
 * Folds a ShapedTextCache key into one hash, multiplying before each XOR so that the order of the
 * numbers counts: swapped dpiX and dpiY normally hash differently.
 */
#include "view/render/shaped_text_cache.h"

#include <bit>
#include <functional>

namespace zorvex::render {

size_t ShapedTextCache::KeyHash::operator()(const Key& key) const
{
    size_t hash = std::hash<std::string> {}(key.text);
    for (const uint64_t part : { uint64_t(key.face), uint64_t(key.pixelSize),
             std::bit_cast<uint64_t>(key.lineWidth), uint64_t(key.dpiX), uint64_t(key.dpiY) })
        hash = hash * 1099511628211ULL ^ std::hash<uint64_t> {}(part);
    return hash;
}

} // namespace zorvex::render
