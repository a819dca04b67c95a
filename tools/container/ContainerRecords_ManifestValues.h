// The key=value properties of one manifest line, read into the writer's
// types. Every fault names the line's asset and the key.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace container {

class ManifestValues {
public:
    // `what` names the line in messages ("sprite sPlayer", "tile rm_a 10000001").
    ManifestValues(std::string what, const std::map<std::string, std::string>& properties)
        : m_what(std::move(what)), m_properties(properties) {}

    const std::string& What() const { return m_what; }
    const std::string* Get(const char* key) const;
    // yes / no.
    std::optional<bool> Flag(const char* key) const;
    std::optional<int32_t> Number(const char* key) const;
    std::optional<float> Real(const char* key) const;
    // One of `words`, as its position in the list.
    std::optional<int32_t> Word(const char* key, std::initializer_list<const char*> words) const;
    // `count` integers split by `separator`.
    std::optional<std::vector<int32_t>> Numbers(const char* key, size_t count, char separator = ',') const;
    // "L,T,R,B" with L <= R and T <= B (bounding boxes).
    std::optional<std::array<int32_t, 4>> Box(const char* key) const;
    // "X,Y,W,H" with W, H not negative (rectangles).
    std::optional<std::array<int32_t, 4>> Rect(const char* key) const;
    // "A,B" (positions, speeds).
    std::optional<std::pair<int32_t, int32_t>> Pair(const char* key) const;
    // "WxH", both above 0.
    std::optional<std::pair<int32_t, int32_t>> Size(const char* key) const;
    // "R,G,B", each 0 … 255, as the runner's 0xBBGGRR.
    std::optional<uint32_t> Colour(const char* key) const;
    // The index of the named asset (one of `indices`); -1 for "none" or no key.
    int32_t Index(const char* key, const char* kind, const std::map<std::string, int32_t>& indices) const;

    [[noreturn]] void Fail(const char* key, const std::string& value) const;
    [[noreturn]] void Fail(const std::string& message) const;

private:
    std::string m_what;
    const std::map<std::string, std::string>& m_properties;
};

}  // namespace container
